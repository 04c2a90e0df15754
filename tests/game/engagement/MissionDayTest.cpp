/*
 * Checks the rule that decides at the start of the game whether the daily missions begin again,
 * and the text format of the sign-in time that this rule can fall back on. Each case of the first
 * suite fills a test store, calls StartOfGame with a fixed moment and looks at the returned flag,
 * the mission keys and the stored day; the same store then goes through later starts up to the
 * next midnight. The last suite reads sign-in times from text and writes the readable ones back.
 */
#include "game/engagement/MissionDay.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "game/core/Key.h"
#include "game/engagement/SignInTime.h"
#include "tests/support/TestStorage.h"

namespace {

constexpr engine::UtcSeconds kMay7At1200 = 1683460800;  // 2023-05-07 12:00:00 UTC

// What a store holds when the game starts, and whether the missions start over.
struct DayCase {
    // Also the suffix of the test's name, so it holds letters and digits only and differs from
    // case to case.
    const char* name;
    // When absent, the day comes from signInTime instead: a claim at 2023050623:59:59 makes 7 May
    // a new day, one at 2023050700:00:00 does not.
    std::optional<std::string> missionDay;
    std::optional<std::string> signInTime;
    bool newDay;
};

void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.name;
}

class MissionDayTest : public ::testing::TestWithParam<DayCase> {
  protected:
    // Stays above prefs: members are initialised in this order, so the test storage exists before
    // Prefs() is called.
    testsupport::TestStorage storage;
    engine::PreferencesStore& prefs = engine::Storage::Prefs();

    void StoreProgress() {
        prefs.SetInt(Key::Attend, 12);
        prefs.SetString(Key::Daily[0], "true");
    }
    bool ProgressKept() const {
        return prefs.GetInt(Key::Attend, 0) == 12 && prefs.HasKey(Key::Daily[0]);
    }
};

// A readable stored day other than today's counts as new, whether earlier (20230506) or later
// (20230508). With no readable day to go by, progress is kept, and today's day is stored all the
// same.
TEST_P(MissionDayTest, StartsTheMissionsOverOnlyOnANewUtcDay) {
    const DayCase& c = GetParam();
    if (c.missionDay) prefs.SetString(Key::missionDay, *c.missionDay);
    if (c.signInTime) prefs.SetString(Key::signInTime, *c.signInTime);
    StoreProgress();
    engine::LogCapture log;
    EXPECT_EQ(MissionDay::StartOfGame(prefs, kMay7At1200), c.newDay);
    EXPECT_EQ(ProgressKept(), !c.newDay);
    EXPECT_EQ(prefs.GetString(Key::missionDay), "20230507");
    if (c.signInTime) {
        EXPECT_EQ(prefs.GetString(Key::signInTime), *c.signInTime) << "untouched";
    }

    // Any later start that day keeps what was played since, claimed sign-in or not.
    StoreProgress();
    // Noon plus 43,199 s is 23:59:59, the last second of 7 May; one second more is midnight.
    EXPECT_FALSE(MissionDay::StartOfGame(prefs, kMay7At1200 + 11 * 3600 + 59 * 60 + 59));
    EXPECT_TRUE(ProgressKept());
    EXPECT_TRUE(MissionDay::StartOfGame(prefs, kMay7At1200 + 12 * 3600)) << "midnight UTC";
    EXPECT_FALSE(ProgressKept());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissionDayTest,
    ::testing::Values(DayCase{"FirstStartEver", std::nullopt, std::nullopt, false},
                      DayCase{"UpdateAfterAClaimToday", std::nullopt, "2023050700:00:00", false},
                      DayCase{"UpdateAfterAClaimYesterday", std::nullopt, "2023050623:59:59", true},
                      DayCase{"UpdateWithAnUnreadableClaim", std::nullopt, "7 May 2023", false},
                      DayCase{"SameDay", "20230507", "2023050123:00:00", false},
                      DayCase{"SameDayWithoutAnyClaim", "20230507", std::nullopt, false},
                      DayCase{"NextDay", "20230506", "2023050708:00:00", true},
                      DayCase{"ClockPutBack", "20230508", std::nullopt, true},
                      DayCase{"UnreadableMissionDayKeepsWhatItHas", "2023-05", std::nullopt,
                              false}),
    [](const ::testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

// The first start replaces the text with today's day, so the second one reads a good value and has
// nothing to report.
TEST(MissionDayLog, AnUnreadableStoredDayIsSaidOnce) {
    testsupport::TestStorage storage;
    engine::PreferencesStore& prefs = engine::Storage::Prefs();
    prefs.SetString(Key::missionDay, "soon");
    engine::LogCapture log;
    MissionDay::StartOfGame(prefs, kMay7At1200);
    MissionDay::StartOfGame(prefs, kMay7At1200);
    EXPECT_EQ(log.Count("\"soon\" cannot be read"), 1);
}

struct StoredTime {
    const char* text;
    std::optional<engine::UtcSeconds> moment;
};

class SignInTimeFormat : public ::testing::TestWithParam<StoredTime> {};

// 14:03:09 is 7,389 s after noon, hence 1683460800 + 7389 = 1683468189. 29 February is read in
// 2024 and refused in 2023, and hour 24 is refused too.
TEST_P(SignInTimeFormat, ReadsOnlyItsOwnFormat) {
    EXPECT_EQ(SignInTime::Parse(GetParam().text), GetParam().moment) << GetParam().text;
    if (GetParam().moment) {
        EXPECT_EQ(SignInTime::Format(*GetParam().moment), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SignInTimeFormat,
                         ::testing::Values(StoredTime{"2023050714:03:09", 1683468189},
                                           StoredTime{"2023050723:59:59", 1683503999},
                                           StoredTime{"2023050800:00:00", 1683504000},
                                           StoredTime{"2024022912:00:00", 1709208000},
                                           StoredTime{"2023022912:00:00", std::nullopt},
                                           StoredTime{"2023050724:00:00", std::nullopt},
                                           StoredTime{"2023-05-07 14:03", std::nullopt},
                                           StoredTime{"202305071403:09", std::nullopt},
                                           StoredTime{"2023050714:03:0x", std::nullopt},
                                           StoredTime{"", std::nullopt}));

}  // namespace
