#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A moment as seconds since 1970-01-01 00:00:00 UTC (leap seconds aside, as every computer
// clock counts them).
using UtcSeconds = int64_t;

// A moment's calendar date and time of day in UTC, the same wherever the machine is.
struct UtcDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    int hour = 0;   // 0 to 23
    int minute = 0;
    int second = 0;

    static UtcDateTime From(UtcSeconds seconds);
    UtcSeconds Seconds() const;
    // A real calendar date and time of day, years 1 to 9999.
    bool Valid() const;
    // Whole days since 1970-01-01 of this date.
    int64_t Day() const;

    // An ISO-8601 date and time: "2023-05-07T14:03:09Z", with an offset ("+08:00", "-0530",
    // "+08") instead of the Z, with fractions of a second (dropped), without seconds, or a date
    // alone (its midnight). Without a Z or offset the time is taken as UTC.
    static std::optional<UtcSeconds> ParseIso8601(const std::string& text);
    // "2023-05-07T14:03:09Z".
    static std::string Iso8601(UtcSeconds seconds);
};

}  // namespace engine
