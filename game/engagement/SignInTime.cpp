/*
 * Converts between a UTC moment and a fixed-width text. Parse checks the length and the separators
 * first, so the reads by position that follow stay inside the text.
 */
#include "game/engagement/SignInTime.h"

#include <cstdio>

namespace {

// The caller makes sure that at + count stays within text. A sign or a space fails like a letter;
// "07" gives 7.
bool Number(const std::string& text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::string SignInTime::Format(engine::UtcSeconds moment) {
    const engine::UtcDateTime t = engine::UtcDateTime::From(moment);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

std::optional<engine::UtcSeconds> SignInTime::Parse(const std::string& text) {
    // yyyyMMddHH:mm:ss
    if (text.size() != 16 || text[10] != ':' || text[13] != ':') return std::nullopt;
    engine::UtcDateTime t;
    if (!Number(text, 0, 4, t.year) || !Number(text, 4, 2, t.month) || !Number(text, 6, 2, t.day) ||
        !Number(text, 8, 2, t.hour) || !Number(text, 11, 2, t.minute) ||
        !Number(text, 14, 2, t.second) || !t.Valid())
        return std::nullopt;
    return t.Seconds();
}

// With a four-digit year the date fills the first eight characters: "2023050714:03:09" gives
// "20230507".
std::string SignInTime::DayText(engine::UtcSeconds moment) {
    return Format(moment).substr(0, 8);
}
