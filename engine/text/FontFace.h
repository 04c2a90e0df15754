#pragma once

#include <string>

namespace engine {

// An installed face as fontconfig reports it: the file and, for a collection such as the CJK
// fonts, the face's index inside it.
struct FontFace {
    std::string family;
    std::string style;
    std::string file;
    int index = 0;
};

}  // namespace engine
