#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Fills the numbered places of a translated text: "{0}" takes the first value, "{1}" the
// second. A number goes in as plain digits ("获得{0}金币" with 12345 reads "获得12345金币"),
// whatever the process locale. A place without a value, or any other brace, stays as it is.
namespace TextFormat {
std::string Fill(std::string_view format, std::initializer_list<std::string_view> values);
std::string Fill(std::string_view format, int64_t value);
}  // namespace TextFormat
