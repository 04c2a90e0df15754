#pragma once

#include <algorithm>
#include <string>

namespace testsupport {

// How many lines a captured stream holds: each complaint the code prints is one line.
inline int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace testsupport
