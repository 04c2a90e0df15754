/*
 * Fills numbered places in one pass from left to right; inserted values are not scanned again, so
 * braces inside a value stay literal.
 */
#include "game/core/TextFormat.h"

#include <charconv>
#include <vector>

std::string TextFormat::Fill(std::string_view format,
                             std::initializer_list<std::string_view> values) {
    std::vector<std::string_view> list(values);
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                size_t index = 0;
                auto [end, ec] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The whole text between the braces must parse as an index below the value count:
                // with two values, "{1}" is replaced, while "{1a}" and "{2}" are copied unchanged.
                if (ec == std::errc() && end == digits.data() + digits.size() &&
                    index < list.size()) {
                    out += list[index];
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

std::string TextFormat::Fill(std::string_view format, int64_t value) {
    // The longest int64_t takes 20 characters with its sign, so the conversion always fits.
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    return Fill(format, {std::string_view(digits, static_cast<size_t>(end - digits))});
}
