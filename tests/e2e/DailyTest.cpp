// The daily sign-in and the daily missions played through the driver, on one data directory
// started again at chosen UTC moments (--clock, clock) and in chosen local time zones.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GameProcess.h"

namespace {

using nlohmann::json;

// The panel grows for half a second after it opens; then the card turns and the buttons come.
constexpr const char* kTurnCard = "run 0.6\ntap HUD/Sign/Cards/Card2\nrun 1.2\n";
constexpr const char* kCloseSignIn = "tap HUD/Sign/Close\nrun 0.8\n";
constexpr const char* kOpenMissions = "tap HUD/MissionBtn\nrun 0.7\n";
constexpr const char* kCloseMissions = "tap HUD/Mission/Close\nrun 0.8\n";
// With no ads a skip pays on the tap: the animals mission is done at once.
constexpr const char* kSkipAnimals = "tap HUD/Mission/List/2/Skip\nrun 0.1\n";
constexpr const char* kClaimAnimals = "tap HUD/Mission/List/2/Get\nrun 0.2\n";

// A start of the game on `data` at `clock` (UTC, ISO-8601) in the local time zone `tz` (a
// POSIX TZ text, so no zone files are needed), the sign-in opening as it does for a player.
GameRun Start(const TempDataDir& data, const std::string& clock, const std::string& script,
              const std::string& tz = "UTC0") {
    return RunGameWithSignIn(
        script, {"--seed", "1", "--ads", "none", "--clock", clock, "--data-dir", data.Path()},
        "env TZ=" + tz);
}

const json& Row(const json& state, const std::string& name) {
    for (const json& row : state["missions"]["rows"])
        if (row["row"] == name) return row;
    static const json none;
    ADD_FAILURE() << "no mission row " << name;
    return none;
}

bool OnScreen(const json& state, const std::string& path) {
    for (const json& b : state["buttons"])
        if (b["path"] == path) return true;
    return false;
}

// A claim on the first start, then the next start: whether the panel opens again and whether
// the missions' progress of the first start is still there. The local time zone of both starts
// is `tz`: only the UTC date counts.
struct NextStartCase {
    const char* name;
    const char* tz;
    const char* claimAt;      // the first start, and the moment of the claim
    const char* button;       // "Receive" or "Double"
    int times;                // the card's coins paid this many times
    const char* storedDay;    // "signInTime"'s day, as the claim stores it
    const char* nextStartAt;  // the second start
    bool opensAgain;
    bool missionsKept;
};

void PrintTo(const NextStartCase& c, std::ostream* os) {
    *os << c.name;
}

class SignInNextStart : public ::testing::TestWithParam<NextStartCase> {};

TEST_P(SignInNextStart, OpensAgainOnALaterUtcDayOnly) {
    const NextStartCase& c = GetParam();
    TempDataDir data;
    // The clock is set again just before the claim: the card takes game time to turn.
    GameRun first = Start(data, c.claimAt,
                          std::string("state\n") + kTurnCard + "state\nclock " + c.claimAt +
                              "\ntap HUD/Sign/Content/" + c.button + "\nrun 1\n" + kOpenMissions +
                              kSkipAnimals + kCloseMissions + "state\n",
                          c.tz);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.states.size(), 3u);
    const json& opened = first.states[0]["signIn"];
    EXPECT_EQ(opened["open"], true) << "the first start ever opens it at once";
    EXPECT_EQ(opened["card"], nullptr);
    EXPECT_EQ(opened["usable"], false) << "no card turned yet";
    EXPECT_EQ(opened["storedTime"], nullptr);

    const json& turned = first.states[1]["signIn"];
    EXPECT_EQ(turned["card"], "Card2");
    EXPECT_EQ(turned["usable"], true);
    const int reward = turned["reward"];
    EXPECT_GE(reward, 20);
    EXPECT_LE(reward, 199);

    const json& claimed = first.states[2];
    EXPECT_EQ(claimed["signIn"]["claimed"], true);
    EXPECT_EQ(claimed["signIn"]["open"], false);
    EXPECT_EQ(claimed["gold"], c.times * reward);
    const std::string stored = claimed["signIn"]["storedTime"];
    EXPECT_EQ(stored.substr(0, 8), c.storedDay) << stored;
    EXPECT_EQ(Row(claimed, "2")["progress"], 50);

    GameRun next = Start(data, c.nextStartAt, "run 0.4\nstate\nrun 0.2\nstate\n", c.tz);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    ASSERT_EQ(next.states.size(), 2u);
    EXPECT_EQ(next.states[0]["signIn"]["open"], false) << "a later day opens it after 0.5 s";
    EXPECT_EQ(next.states[1]["signIn"]["open"], c.opensAgain);
    EXPECT_EQ(next.states[1]["signIn"]["storedTime"], stored) << "only a claim writes it";
    EXPECT_EQ(Row(next.states[1], "2")["progress"], c.missionsKept ? 50 : 0);
    EXPECT_EQ(next.states[1]["gold"], c.times * reward);
    EXPECT_EQ(next.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignInNextStart,
    ::testing::Values(NextStartCase{"OneSecondBeforeAndAfterMidnight", "UTC0",
                                    "2023-05-07T23:59:59Z", "Receive", 1, "20230507",
                                    "2023-05-08T00:00:01Z", true, false},
                      NextStartCase{"SameDayFromMidnightToMidnight", "UTC0", "2023-05-07T00:00:00Z",
                                    "Double", 2, "20230507", "2023-05-07T23:59:59Z", false, true},
                      // 01:00 on 8 May in Tokyo, still 7 May in UTC.
                      NextStartCase{"ALocalDayAheadOfUtc", "JST-9", "2023-05-07T10:00:00Z",
                                    "Double", 2, "20230507", "2023-05-07T16:00:00Z", false, true},
                      // 18:00 on 7 May in California, already 8 May in UTC.
                      NextStartCase{"ALocalDayBehindUtc", "PST8", "2023-05-07T20:00:00Z", "Receive",
                                    1, "20230507", "2023-05-08T02:00:00Z", true, false}),
    [](const ::testing::TestParamInfo<NextStartCase>& info) {
        return std::string(info.param.name);
    });

// Starts on one day that leave the sign-in unclaimed keep the day's missions: one claimed is
// not claimable again after a restart, and the next UTC day starts them over.
TEST(DailyMissions, AClaimedMissionStaysClaimedAcrossRestartsUntilTheNextUtcDay) {
    TempDataDir data;
    GameRun claimDay = Start(data, "2023-05-06T10:00:00Z",
                             std::string(kTurnCard) + "tap HUD/Sign/Content/Receive\nrun 1\n");
    ASSERT_EQ(claimDay.exitCode, 0) << claimDay.err;

    // A later day opens the sign-in half a second after the start; the player closes it.
    const std::string toMissions = std::string("run 1.1\nstate\n") + kCloseSignIn + kOpenMissions;
    GameRun morning = Start(data, "2023-05-07T09:00:00Z",
                            toMissions + kSkipAnimals + "state\n" + kClaimAnimals + "state\n");
    ASSERT_EQ(morning.exitCode, 0) << morning.err;
    ASSERT_EQ(morning.states.size(), 3u);
    EXPECT_EQ(morning.states[0]["signIn"]["open"], true);
    const int goldBefore = morning.states[1]["gold"];
    EXPECT_EQ(Row(morning.states[1], "2")["state"], "done");
    EXPECT_EQ(morning.states[1]["missions"]["marker"], true);
    const json& paid = morning.states[2];
    EXPECT_EQ(paid["gold"], goldBefore + Row(paid, "2")["reward"].get<int>());
    EXPECT_EQ(Row(paid, "2")["state"], "claimed");
    EXPECT_EQ(paid["missions"]["marker"], false);
    EXPECT_EQ(paid["signIn"]["claimed"], false) << "the sign-in is left unclaimed today";

    // The same UTC day, in the evening: the sign-in opens again, the missions stay as they were.
    GameRun evening = Start(data, "2023-05-07T23:00:00Z",
                            toMissions + "state\n" + kSkipAnimals + kClaimAnimals + "state\n");
    ASSERT_EQ(evening.exitCode, 0) << evening.err;
    ASSERT_EQ(evening.states.size(), 3u);
    EXPECT_EQ(evening.states[0]["signIn"]["open"], true) << "no claim today yet";
    const json& shown = evening.states[1];
    EXPECT_EQ(Row(shown, "2")["state"], "claimed");
    EXPECT_EQ(Row(shown, "2")["shown"]["state"], "claimed");
    EXPECT_EQ(Row(shown, "2")["shown"]["progress"], "50/50");
    EXPECT_FALSE(OnScreen(shown, "HUD/Mission/List/2/Get"));
    EXPECT_FALSE(OnScreen(shown, "HUD/Mission/List/2/Skip"));
    EXPECT_EQ(evening.states[2]["gold"], paid["gold"]) << "nothing paid twice";
    EXPECT_NE(evening.err.find("tap HUD/Mission/List/2/Get: not pressed"), std::string::npos)
        << evening.err;

    GameRun nextDay = Start(data, "2023-05-08T00:00:00Z", toMissions + "state\n");
    ASSERT_EQ(nextDay.exitCode, 0) << nextDay.err;
    ASSERT_EQ(nextDay.states.size(), 2u);
    EXPECT_EQ(nextDay.states[1]["signIn"]["missionDay"], "20230508");
    for (const json& row : nextDay.states[1]["missions"]["rows"]) {
        EXPECT_EQ(row["progress"], 0) << row;
        EXPECT_EQ(row["state"], "inProgress") << row;
        EXPECT_EQ(row["shown"]["state"], "inProgress") << row;
    }
    EXPECT_TRUE(OnScreen(nextDay.states[1], "HUD/Mission/List/2/Skip"));
}

}  // namespace
