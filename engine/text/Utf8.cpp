/*
 * Turns UTF-8 into code points: DecodeUtf8Char judges a single sequence and reports its length,
 * and DecodeUtf8 steps through the text by that length.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace engine {

Utf8Char DecodeUtf8Char(std::string_view text, std::size_t at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    int length = 0;
    char32_t cp = 0;
    char32_t smallest = 0;  // below this, the sequence is overlong
    if (lead < 0x80) {
        return {lead, 1, true};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, smallest = 0x10000;
    } else {
        return {kReplacementCharacter, 1, false};
    }
    int taken = 1;
    // Stops at the first byte that is not a continuation, leaving it for the next call: in E4 41
    // only E4 is consumed and the "A" survives.
    while (taken < length && at + taken < text.size() &&
           (static_cast<uint8_t>(text[at + taken]) & 0xC0) == 0x80) {
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (static_cast<uint8_t>(text[at + taken]) & 0x3F);
        ++taken;
    }
    // C0 80 decodes to 0, below the 0x80 minimum for two bytes, and so is rejected as overlong.
    const bool valid =
        taken == length && cp >= smallest && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (!valid) return {kReplacementCharacter, static_cast<std::size_t>(taken), false};
    return {cp, static_cast<std::size_t>(length), true};
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        Utf8Char c = DecodeUtf8Char(text, i);
        out.push_back(c.codePoint);
        i += c.length;
    }
    return out;
}

}  // namespace engine
