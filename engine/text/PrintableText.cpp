/*
 * Walks the text one decoded character at a time and either copies its bytes or writes an escape,
 * relying on DecodeUtf8Char for both validity and length.
 */
#include "engine/text/PrintableText.h"

#include <cstdio>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char escape[12];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        Utf8Char c = DecodeUtf8Char(text, i);
        if (!c.valid) {
            // The code point is just U+FFFD here, so the original bytes are escaped one by one: a
            // cut-off E4 BD becomes "\xe4\xbd".
            for (size_t b = 0; b < c.length; ++b)
                AppendEscape(out, "\\x%02x", static_cast<unsigned char>(text[i + b]));
        } else if (c.codePoint < 0x20 || c.codePoint == 0x7F) {
            AppendEscape(out, "\\x%02x", static_cast<unsigned>(c.codePoint));
        } else if (c.codePoint >= 0x80 && c.codePoint <= 0x9F) {
            // The C1 controls: some terminals act on them as on an escape sequence.
            AppendEscape(out, "\\u%04x", static_cast<unsigned>(c.codePoint));
        } else if (c.codePoint == '\\') {
            // Doubling keeps a backslash typed in the text distinct from one that begins an
            // escape.
            out += "\\\\";
        } else {
            out.append(text.substr(i, c.length));
        }
        i += c.length;
    }
    return out;
}

}  // namespace engine
