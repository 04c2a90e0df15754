/*
 * Checks the conversion between ISO 8601 text, calendar fields and seconds since 1970, and then
 * the clock built on those seconds. Most cases are measured against one fixed moment, written in
 * several forms or shifted by a known amount. Two tests change process-wide state, the TZ variable
 * and the engine time, and restore or reset it at the end so that later tests are not affected.
 */
#include "engine/platform/UtcTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/UtcClock.h"

namespace {

using engine::UtcDateTime;
using engine::UtcSeconds;

constexpr UtcSeconds k20230507At140309 = 1683468189;  // 2023-05-07 14:03:09 UTC

struct IsoCase {
    const char* text;
    std::optional<UtcSeconds> seconds;  // nothing: rejected
};

class Iso8601 : public ::testing::TestWithParam<IsoCase> {};

TEST_P(Iso8601, ReadsTheMomentOrRejectsTheText) {
    EXPECT_EQ(UtcDateTime::ParseIso8601(GetParam().text), GetParam().seconds) << GetParam().text;
}

// An offset is taken off to reach UTC: 16:03:09 at +02:00 and 09:33:09 at -04:30 are both
// 14:03:09. Fractions of a second are dropped, missing seconds count as 0, and a bare date is
// midnight. One second before 1970 is a valid -1, which is why rejection needs an empty optional
// and not a special number.
INSTANTIATE_TEST_SUITE_P(
    Cases, Iso8601,
    ::testing::Values(
        IsoCase{"2023-05-07T14:03:09Z", k20230507At140309},
        IsoCase{"2023-05-07T14:03:09", k20230507At140309},
        IsoCase{"2023-05-07T14:03:09.750Z", k20230507At140309},
        IsoCase{"2023-05-07T16:03:09+02:00", k20230507At140309},
        IsoCase{"2023-05-07T09:33:09-0430", k20230507At140309},
        IsoCase{"2023-05-07T22:03:09+08", k20230507At140309},
        IsoCase{"2023-05-07T14:03Z", k20230507At140309 - 9},
        IsoCase{"2023-05-07", k20230507At140309 - (14 * 3600 + 3 * 60 + 9)},
        IsoCase{"1970-01-01T00:00:00Z", 0}, IsoCase{"1969-12-31T23:59:59Z", -1},
        IsoCase{"2024-02-29T00:00:00Z", 1709164800}, IsoCase{"2023-02-29T00:00:00Z", std::nullopt},
        IsoCase{"2023-13-01T00:00:00Z", std::nullopt},
        IsoCase{"2023-05-07T24:00:00Z", std::nullopt},
        IsoCase{"2023-05-07T14:60:00Z", std::nullopt},
        IsoCase{"2023-05-07T14:03:60Z", std::nullopt},
        IsoCase{"2023-05-07T14:03:09+24:00", std::nullopt},
        IsoCase{"2023-5-7T14:03:09Z", std::nullopt}, IsoCase{"2023-05-07 14:03:09", std::nullopt},
        IsoCase{"2023-05-07T14:03:09Zjunk", std::nullopt}, IsoCase{"0000-01-01", std::nullopt},
        IsoCase{"yesterday", std::nullopt}, IsoCase{"", std::nullopt}));

TEST(UtcDateTime, CalendarFieldsRoundTripAcrossLeapDaysCenturiesAndBefore1970) {
    // 2000 was a leap year and 1900 was not, so a day count that ignores the century rule would be
    // a day out in one of them. The first and last accepted years are here as well.
    for (const char* text :
         {"2024-02-29T23:59:59Z", "2000-03-01T00:00:00Z", "1900-03-01T12:00:00Z",
          "1969-07-20T20:17:40Z", "9999-12-31T23:59:59Z", "0001-01-01T00:00:00Z"}) {
        std::optional<UtcSeconds> s = UtcDateTime::ParseIso8601(text);
        ASSERT_TRUE(s) << text;
        EXPECT_EQ(UtcDateTime::Iso8601(*s), text);
        EXPECT_EQ(UtcDateTime::From(*s).Seconds(), *s);
    }
}

TEST(UtcDateTime, TheLocalTimeZoneChangesNothing) {
    const char* before = std::getenv("TZ");
    // Copied before the first setenv, which may invalidate the text behind the pointer; afterwards
    // the pointer only tells whether TZ was set at all.
    const std::string saved = before ? before : "";
    for (const char* zone : {"UTC", "Pacific/Kiritimati", "America/Los_Angeles", "Asia/Tokyo"}) {
        setenv("TZ", zone, 1);
        tzset();
        const UtcDateTime t = UtcDateTime::From(k20230507At140309);
        // In Kiritimati, 14 hours ahead, local time would already be 04:03 on the 8th, so a
        // conversion using local time would fail here.
        EXPECT_EQ(t.day, 7) << zone;
        EXPECT_EQ(t.hour, 14) << zone;
        EXPECT_EQ(UtcDateTime::ParseIso8601("2023-05-07T14:03:09"), k20230507At140309) << zone;
    }
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(UtcClock, ASetClockRunsOnWithTheGameAndTheMachinesClockComesBack) {
    engine::Time::Reset();
    engine::UtcClock::SetNow(k20230507At140309);
    EXPECT_EQ(engine::UtcClock::NowUtc(), k20230507At140309);
    // The set clock advances with unscaled game time and reports whole seconds, so 90.5 counts as
    // 90.
    engine::Time::unscaledTime += 90.5f;
    EXPECT_EQ(engine::UtcClock::NowUtc(), k20230507At140309 + 90);
    // A null source hands the clock back to the machine; the tolerance of 2 allows for a second
    // ticking over between the two readings.
    engine::UtcClock::Use(nullptr);
    const UtcSeconds machine = static_cast<UtcSeconds>(std::time(nullptr));
    EXPECT_NEAR(static_cast<double>(engine::UtcClock::NowUtc()), static_cast<double>(machine), 2);
    engine::Time::Reset();
}

}  // namespace
