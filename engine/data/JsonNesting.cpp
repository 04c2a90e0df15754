/*
 * Counts open brackets in one pass, stepping over strings and comments, and stops at the first one
 * past the limit.
 */
#include "engine/data/JsonNesting.h"

namespace engine {

std::optional<int> JsonNesting::LineDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    int line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            // Stops on the closing quote, which the outer loop then steps past; an unclosed string
            // runs to the end of the text.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;  // the escaped character, a quote included
                if (i < text.size() && text[i] == '\n') ++line;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2;
                 i < text.size() && !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/');
                 ++i) {
                if (text[i] == '\n') ++line;
            }
            ++i;  // onto the closing '/'
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return line;
        } else if (c == ']' || c == '}') {
            // A stray closer leaves the depth at 0, so it cannot offset a later opener.
            if (depth > 0) --depth;
        }
    }
    return std::nullopt;
}

}  // namespace engine
