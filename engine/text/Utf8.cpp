/*
 * Decodes UTF-8 one sequence at a time: the lead byte sets the length, continuation bytes add six
 * bits each, and the finished value is checked before it is kept.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace engine {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int length = 0;
        char32_t cp = 0;
        char32_t smallest = 0;  // below this, the sequence is overlong
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, smallest = 0x10000;
        } else {
            // Reached by a continuation byte with no lead (0x80..0xBF) and by 0xF8 and above.
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        int taken = 1;
        // For E4 BD A0 the lead leaves 4, BD makes it 0x13D and A0 makes it 0x4F60. The loop stops
        // at the first byte that is not a continuation, or at the end of the text.
        while (taken < length && i + taken < text.size() &&
               (static_cast<uint8_t>(text[i + taken]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<uint8_t>(text[i + taken]) & 0x3F);
            ++taken;
        }
        // C0 80 has its full length but decodes to 0, below 0x80, so it is refused as overlong.
        const bool valid =
            taken == length && cp >= smallest && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(valid ? cp : kReplacementCharacter);
        // A truncated sequence gives up only the bytes it used, so the next character survives.
        i += valid ? length : taken;
    }
    return out;
}

}  // namespace engine
