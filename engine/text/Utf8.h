#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The replacement character that stands in for every malformed UTF-8 sequence.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// One character read from UTF-8 text: its code point (U+FFFD when malformed) and the bytes it
// took. A malformed sequence takes only the bytes it used, so the next character survives.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 0;
    bool valid = false;
};

// Reads the character that starts at byte `at` (which must lie inside `text`).
Utf8Char DecodeUtf8Char(std::string_view text, std::size_t at);

// Decodes UTF-8 into code points. A malformed sequence (a stray continuation byte, a truncated
// or overlong sequence, a surrogate or a value past U+10FFFF) becomes one U+FFFD and decoding
// goes on with the next byte, so damaged text still shows everything around the damage.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
