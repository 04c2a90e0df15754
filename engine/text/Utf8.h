#pragma once

#include <string>
#include <string_view>

namespace engine {

// The replacement character that stands in for every malformed UTF-8 sequence.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes UTF-8 into code points. A malformed sequence (a stray continuation byte, a truncated
// or overlong sequence, a surrogate or a value past U+10FFFF) becomes one U+FFFD and decoding
// goes on with the next byte, so damaged text still shows everything around the damage.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
