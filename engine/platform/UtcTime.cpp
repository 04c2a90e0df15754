/*
 * Converts between UTC seconds, calendar fields and ISO-8601 text. Dates go through chrono's
 * calendar types as a count of whole days, and the time of day is worked out separately as the
 * seconds left within the day. Parsing moves a single position, `at`, through the text with small
 * readers that each report failure, then validates the fields before turning them into seconds.
 */
#include "engine/platform/UtcTime.h"

#include <chrono>
#include <cstdio>

namespace engine {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Division that rounds down, where C++ rounds towards zero. For -1 and 86400 the quotient is 0 and
// the remainder -1, so 1 is taken off and the result is -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Reads exactly `count` digits at `at`, moving past them.
bool Digits(const std::string& text, size_t& at, int count, int& out) {
    // On failure `at` stays where it was, though `out` may already have been overwritten.
    if (at + static_cast<size_t>(count) > text.size()) return false;
    out = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[at + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    at += static_cast<size_t>(count);
    return true;
}

bool Expect(const std::string& text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

// "Z", "+08:00", "+0800", "+08" or nothing, as seconds east of UTC.
bool Offset(const std::string& text, size_t& at, int64_t& east) {
    east = 0;
    if (at == text.size()) return true;
    if (text[at] == 'Z' || text[at] == 'z') {
        ++at;
        return true;
    }
    if (text[at] != '+' && text[at] != '-') return false;
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int hours = 0, minutes = 0;
    if (!Digits(text, at, 2, hours)) return false;
    if (at < text.size()) {
        // The result is ignored because the colon is optional: "+08:00" and "+0800" both go on to
        // the minutes, while "+08" ends before this block.
        Expect(text, at, ':');
        if (!Digits(text, at, 2, minutes)) return false;
    }
    if (hours > 23 || minutes > 59) return false;
    // The sign covers hours and minutes alike: "-05:30" gives -(18000 + 1800) = -19800.
    east = sign * (hours * 3600 + minutes * 60);
    return true;
}

}  // namespace

UtcDateTime UtcDateTime::From(UtcSeconds seconds) {
    using namespace std::chrono;
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    // Rounding the days down keeps this within 0 to 86399 for moments before 1970 too: -1 gives
    // day -1 and 86399, which is 1969-12-31 23:59:59.
    const int64_t inDay = seconds - days * kSecondsPerDay;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    UtcDateTime t;
    t.year = static_cast<int>(date.year());
    t.month = static_cast<int>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int>(static_cast<unsigned>(date.day()));
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay / 60 % 60);
    t.second = static_cast<int>(inDay % 60);
    return t;
}

// Gives 0 for 1970-01-01, 1 for the day after and negative numbers for earlier dates. The fields
// should form a real date; ParseIso8601 checks Valid() before it gets here.
int64_t UtcDateTime::Day() const {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    return sys_days{date}.time_since_epoch().count();
}

UtcSeconds UtcDateTime::Seconds() const {
    return Day() * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

bool UtcDateTime::Valid() const {
    using namespace std::chrono;
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // date.ok() knows the month lengths and leap years, so 2023-02-29 fails and 2024-02-29 passes.
    // A leap second written as 23:59:60 is refused.
    return date.ok() && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 &&
           second <= 59;
}

std::optional<UtcSeconds> UtcDateTime::ParseIso8601(const std::string& text) {
    UtcDateTime t;
    size_t at = 0;
    if (!Digits(text, at, 4, t.year) || !Expect(text, at, '-') || !Digits(text, at, 2, t.month) ||
        !Expect(text, at, '-') || !Digits(text, at, 2, t.day))
        return std::nullopt;
    // Without a T the time fields keep their zeros, and an offset may still follow the date
    // directly, as in "2023-05-07+08:00".
    if (at < text.size() && (text[at] == 'T' || text[at] == 't')) {
        ++at;
        if (!Digits(text, at, 2, t.hour) || !Expect(text, at, ':') ||
            !Digits(text, at, 2, t.minute))
            return std::nullopt;
        if (at < text.size() && text[at] == ':') {
            ++at;
            if (!Digits(text, at, 2, t.second)) return std::nullopt;
            if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
                ++at;
                int digit = 0;
                // At least one digit must follow the mark, so "14:03:09." is refused; further
                // digits are skipped.
                if (!Digits(text, at, 1, digit)) return std::nullopt;
                while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
            }
        }
    }
    int64_t east = 0;
    // Anything left over after the offset makes the whole text invalid. Valid() comes before
    // Seconds() because the digits alone would let a month of 13 through.
    if (!Offset(text, at, east) || at != text.size() || !t.Valid()) return std::nullopt;
    // Local time east of UTC is ahead, so the offset is subtracted: 14:03:09+08:00 loses 28800
    // seconds and becomes 06:03:09 UTC.
    return t.Seconds() - east;
}

std::string UtcDateTime::Iso8601(UtcSeconds seconds) {
    const UtcDateTime t = From(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

}  // namespace engine
