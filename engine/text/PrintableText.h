#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from outside (a stored key, a line of a script, a field name in a data file) made safe
// to print on a terminal or in a log line: valid UTF-8 stays as it is, while control characters
// and bytes that are not UTF-8 become escapes such as "\x1b", and a backslash becomes "\\",
// so what is shown can always be told back to the bytes it came from.
std::string PrintableText(std::string_view text);

}  // namespace engine
