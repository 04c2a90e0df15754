/*
 * Runs the game as a separate process with a scripted input and checks how rewarded and
 * interstitial ads behave in each ads mode. Each `state` command in a script adds one snapshot to
 * run.states, so the indices used in the checks follow the order of those commands. A fresh data
 * directory for each game keeps saved progress from leaking between tests. Two parameterised
 * suites cover rejected input and the features that pay for a finished ad.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

std::vector<std::string> Args(const TempDataDir& dir, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args{"--data-dir", dir.Path().string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(AdsDriver, TheSimulatedNetworkLoadsBothAdsAfterTheStart) {
    TempDataDir data;
    // With this seed both first loads fill (one load in ten fails).
    GameRun run = RunGame("state\nrun 2\nstate\n", Args(data, {"--seed", "3"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // One snapshot for each `state` command; the indexing below depends on both being there.
    ASSERT_EQ(run.states.size(), 2u);
    const auto& before = run.states[0]["ads"];
    EXPECT_EQ(before["mode"], "sim");
    EXPECT_EQ(before["rewardedLoaded"], false);
    EXPECT_EQ(before["showing"], false);
    const auto& after = run.states[1]["ads"];
    EXPECT_EQ(after["rewardedLoaded"], true);
    EXPECT_EQ(after["interstitialLoaded"], true);
    EXPECT_EQ(after["retries"], 0);
    EXPECT_EQ(run.err, "") << "a normal start writes nothing to stderr";
}

TEST(AdsDriver, WithNoFillEveryLoadFailsAndTheRetriesWaitLongerEachTime) {
    TempDataDir data;
    // Failures 1 s after each request: at 1, 7, 18 and 34 s.
    GameRun run = RunGame("run 1.5\nstate\nrun 6\nstate\nrun 11\nstate\nrun 16\nstate\n",
                          Args(data, {"--ads", "nofill"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<int> retries;
    // The snapshots fall at 1.5, 7.5, 18.5 and 34.5 s, half a second after each failure. The
    // failures are 6, 11 and 16 s apart: waits of 5, 10 and 15 s, plus the second each request
    // takes to fail.
    for (const auto& s : run.states) {
        EXPECT_EQ(s["ads"]["mode"], "nofill");
        EXPECT_EQ(s["ads"]["rewardedLoaded"], false);
        retries.push_back(s["ads"]["retries"]);
    }
    EXPECT_EQ(retries, (std::vector<int>{1, 2, 3, 4}));
}

TEST(AdsDriver, NoAdsModeLoadsNothing) {
    TempDataDir data;
    GameRun run = RunGame("run 3\nstate\n", Args(data, {"--ads", "none"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto& ads = run.states[0]["ads"];
    EXPECT_EQ(ads["mode"], "none");
    EXPECT_EQ(ads["rewardedLoaded"], false);
    EXPECT_EQ(ads["interstitialLoaded"], false);
}

// The exit code stays 0 and the snapshot after the two commands exists, which shows that a
// misplaced ad command is a message and not the end of the script.
TEST(AdsDriver, FinishingOrClosingWithNoAdOnScreenIsReportedAndTheScriptGoesOn) {
    TempDataDir data;
    GameRun run = RunGame("run 2\nad finish\nad close\nstate\n", Args(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.states.size(), 1u);
    EXPECT_NE(run.err.find("ad finish: no ad on screen"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ad close: no ad on screen"), std::string::npos) << run.err;
}

// A command line or script the game must refuse, with a piece of the message it must print. The
// match is on a substring, so a case need not spell out the whole message.
struct BadAds {
    const char* name;
    std::string script;
    std::vector<std::string> args;
    const char* expectedError;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const BadAds& c, std::ostream* os) {
    *os << c.name;
}

class AdsDriverBadInput : public ::testing::TestWithParam<BadAds> {};

TEST_P(AdsDriverBadInput, GetsAClearMessageAndStatusTwo) {
    TempDataDir data;
    GameRun run = RunGame(GetParam().script, Args(data, GetParam().args));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(GetParam().expectedError), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsDriverBadInput,
    ::testing::Values(
        BadAds{"UnknownMode", "state\n", {"--ads", "real"}, "--ads: \"real\" is not sim, nofill"},
        BadAds{"ModeMissing", "state\n", {"--ads"}, "--ads needs a value"},
        BadAds{"AdWithoutWhat", "ad\n", {}, "error: line 1: \"ad\" takes finish or close"},
        BadAds{"AdWithAnotherWord", "state\nad skip\n", {}, "error: line 2: \"ad\" takes"}),
    [](const auto& info) { return std::string(info.param.name); });

// A feature's ad button tapped through the driver on the simulated network (its first ad
// loaded by 2 s with this seed): `ad close` before
// the end pays nothing, `ad finish` on the next ad pays the feature, as the snapshot shows.
struct PaidByAd {
    const char* name;
    bool signInAtStart;
    const char* open;    // the player's way to the feature, its ad loaded at the end
    const char* button;  // the feature's ad button
    // Checks what the finished ad paid, from the state just before the tap.
    void (*paid)(const nlohmann::json& before, const nlohmann::json& after);
};

void PrintTo(const PaidByAd& c, std::ostream* os) {
    *os << c.name;
}

// Finds a row by its name, not its position. An unknown name fails the test without stopping it,
// and the static null value gives the returned reference something that outlives the call.
const nlohmann::json& MissionRow(const nlohmann::json& state, const std::string& name) {
    for (const nlohmann::json& row : state["missions"]["rows"])
        if (row["row"] == name) return row;
    static const nlohmann::json none;
    ADD_FAILURE() << "no mission row " << name;
    return none;
}

class AdsDriverPays : public ::testing::TestWithParam<PaidByAd> {};

TEST_P(AdsDriverPays, TheFeatureOnAdFinishAndNothingOnAnEarlyClose) {
    const PaidByAd& c = GetParam();
    TempDataDir data;
    const std::string tap = std::string("tap ") + c.button + "\nrun 0.5\n";
    // Four snapshots: before the tap, with the ad on screen, after the early close, and after the
    // second ad is finished. The 1.5 s run before the second tap leaves time for the next ad to
    // load.
    const std::string script = std::string(c.open) + "state\n" + tap +
                               "state\nad close\nrun 0.5\n" + "state\nrun 1.5\n" + tap +
                               "ad finish\nrun 0.5\nstate\n";
    // The clock is fixed because the sign-in case checks the date that is stored.
    const std::vector<std::string> args =
        Args(data, {"--seed", "3", "--clock", "2023-05-07T10:00:00Z"});
    GameRun run = c.signInAtStart ? RunGameWithSignIn(script, args) : RunGame(script, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 4u);
    const nlohmann::json& before = run.states[0];
    // Without a loaded ad the tap would have nothing to show, so the checks that follow would mean
    // little.
    ASSERT_EQ(before["ads"]["rewardedLoaded"], true);
    EXPECT_EQ(run.states[1]["ads"]["showing"], true) << "the tap put the ad on screen";
    nlohmann::json closed = run.states[2];
    EXPECT_EQ(closed["ads"]["showing"], false);
    // Whole members are compared, so any change inside them fails, not just a change in gold. The
    // "ads" member is left out because showing an ad alters it.
    for (const char* member : {"gold", "signIn", "missions", "blindBox"})
        EXPECT_EQ(closed[member], before[member]) << member << ": an early close pays nothing";
    c.paid(before, run.states[3]);
    EXPECT_EQ(run.err, "");
}

// Both ways in last at least the 2 s the first ad needs: 0.6 + 1.4 = 2 s for the sign-in and 1.5 +
// 0.7 = 2.2 s for the mission.
INSTANTIATE_TEST_SUITE_P(
    Features, AdsDriverPays,
    ::testing::Values(
        PaidByAd{"SignInDouble", true, "run 0.6\ntap HUD/Sign/Cards/Card2\nrun 1.4\n",
                 "HUD/Sign/Content/Double",
                 [](const nlohmann::json& before, const nlohmann::json& after) {
                     const int reward = before["signIn"]["reward"];
                     // The doubled reward is the whole payment, not an extra on top of a single
                     // one: a reward of 100 adds 200.
                     EXPECT_EQ(after["gold"], before["gold"].get<int>() + 2 * reward);
                     EXPECT_EQ(after["signIn"]["claimed"], true);
                     EXPECT_EQ(after["signIn"]["storedTime"].get<std::string>().substr(0, 8),
                               "20230507");
                 }},
        PaidByAd{"MissionSkip", false, "run 1.5\ntap HUD/MissionBtn\nrun 0.7\n",
                 "HUD/Mission/List/2/Skip",
                 [](const nlohmann::json& before, const nlohmann::json& after) {
                     // Skipping fills the mission's progress to 50 and marks it done, but leaves
                     // the gold and the other three rows as they were.
                     EXPECT_EQ(MissionRow(before, "2")["state"], "inProgress");
                     EXPECT_EQ(MissionRow(after, "2")["state"], "done");
                     EXPECT_EQ(MissionRow(after, "2")["progress"], 50);
                     for (const char* other : {"1", "3", "4"})
                         EXPECT_EQ(MissionRow(after, other), MissionRow(before, other)) << other;
                     EXPECT_EQ(after["gold"], before["gold"]);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The help text is expected on standard output, with an empty script and a zero exit code.
TEST(AdsDriver, HelpNamesTheAdsFlagAndCommands) {
    GameRun run = RunGame("", {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* word : {"--ads MODE", "nofill", "ad finish", "ad close"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

}  // namespace
