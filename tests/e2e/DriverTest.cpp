/*
 * Runs the game as a separate process with a short script or a set of flags, and checks its exit
 * code, its error output and the states it prints. Each `state` command that runs adds one entry
 * to `states`, so the tests check the exit code or the number of entries before indexing where an
 * early stop could leave entries out. Progress is carried from one run to the next only through
 * the data directory: a test that restarts the game passes the same one twice, and a test that
 * needs a fresh start makes a new one. Scripts and flags that are refused end with status 2.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

// No seed is passed here, so the tests that use this check only results that do not depend on
// which customers are drawn.
std::vector<std::string> DataDir(const TempDataDir& dir) {
    return {"--data-dir", dir.Path().string()};
}

TEST(Driver, FreshStartHasNoGoldAndStoresTheBalance) {
    TempDataDir data;
    GameRun run = RunScriptFile("fresh-start.txt", DataDir(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["gold"], 0);
    EXPECT_EQ(run.states[0]["save"]["GoldCoinNum"], 0);
    EXPECT_DOUBLE_EQ(run.states[1]["time"].get<double>(), 1.5);
}

// `data` has to outlive both runs, since the second reads what the first stored there.
TEST(Driver, ARestartOnTheSameDataKeepsTheBalance) {
    TempDataDir data;
    GameRun first = RunGame("run 0.1\ngold 345\nstate\n", DataDir(data));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.states[0]["gold"], 345);
    GameRun second = RunGame("run 0.1\nstate\n", DataDir(data));
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.states[0]["gold"], 345);
    EXPECT_EQ(second.states[0]["save"]["GoldCoinNum"], 345);
}

TEST(Driver, GoldSetsAnyBalanceAndANegativeStoredOneReadsAsZeroUntilItChanges) {
    TempDataDir data;
    // From the top of the range to the bottom: a step of -4e9, more than an int holds.
    GameRun first = RunGame("gold 2000000000\ngold -2000000000\nstate\n", DataDir(data));
    // The count is checked because the next line indexes the list; a script that stopped early
    // would leave it empty.
    ASSERT_EQ(first.states.size(), 1u) << first.err;
    EXPECT_EQ(first.states[0]["gold"], -2000000000);

    // The next start plays with 0, says so once, and keeps the stored value until a change.
    GameRun second = RunGame("state\nrun 1\nstate\ngold 7\nstate\n", DataDir(data));
    ASSERT_EQ(second.states.size(), 3u) << second.err;
    EXPECT_EQ(second.states[0]["gold"], 0);
    // One second of play has passed by this state, so the stored value has survived running as
    // well as loading.
    EXPECT_EQ(second.states[1]["save"]["GoldCoinNum"], -2000000000);
    EXPECT_EQ(second.states[2]["save"]["GoldCoinNum"], 7);
    const std::string message = "stored balance -2000000000 is below 0";
    size_t said = second.err.find(message);
    // This has to stop the test: npos + 1 wraps to 0, so the search below would start at the
    // beginning, find nothing and pass for a message that was never printed.
    ASSERT_NE(said, std::string::npos) << second.err;
    EXPECT_EQ(second.err.find(message, said + 1), std::string::npos) << "said once";
}

// Two directories are needed because a run saves its progress, and a second run on the same one
// would start from that. The whole output is compared, so it must not contain anything that
// differs per run, such as the directory's path.
TEST(Driver, SameScriptAndSeedGiveTheSameOutput) {
    TempDataDir a, b;
    const std::string script = "run 2\nstate\nrun 3.5\nstate\n";
    GameRun one = RunGame(script, {"--seed", "7", "--data-dir", a.Path().string()});
    GameRun two = RunGame(script, {"--seed", "7", "--data-dir", b.Path().string()});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(one.out, two.out);
}

// Each case is named after what is wrong with its script, so a failure reads by its name.
struct BadScript {
    const char* name;
    const char* script;
    // Searched for as a substring of the error output, so a case may leave out the "error: line
    // N:" part.
    const char* expectedError;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const BadScript& c, std::ostream* os) {
    *os << c.name;
}

class DriverBadScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(DriverBadScript, StopsWithTheLineAndStatusTwo) {
    TempDataDir data;
    GameRun run = RunGame(GetParam().script, DataDir(data));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(GetParam().expectedError), std::string::npos) << run.err;
}

// Works for any case struct with a `name` member. GoogleTest accepts only letters, digits and
// underscores in these names, and they must be unique within a suite.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverBadScript,
    ::testing::Values(
        BadScript{"UnknownCommand", "state\njump 3\n", "error: line 2: unknown command \"jump\""},
        BadScript{"SecondsNotANumber", "run abc\n",
                  "error: line 1: \"abc\" is not a number of seconds"},
        BadScript{"NegativeSeconds", "# comment\n\nrun -1\n",
                  "error: line 3: run: seconds must be at least 0"},
        BadScript{"SecondsBeyondAnyRun", "run 1e17\n",
                  "error: line 1: run: seconds must be at most 1000000"},
        BadScript{"FractionalGold", "gold 1.5\n", "error: line 1: \"1.5\" is not a whole number"},
        BadScript{"GoldOutOfRange", "gold 99999999999\n", "outside the balance's range"},
        BadScript{"DragMissingAnArgument", "drag 1\n",
                  "error: line 1: \"drag\" takes 2 arguments, got 1"},
        BadScript{"StateWithAnArgument", "state extra\n", "\"state\" takes 0 arguments"},
        BadScript{"ClockWithoutADay", "state\nclock 14:03:09\n",
                  "error: line 2: clock: \"14:03:09\" is not an ISO-8601 time"},
        BadScript{"ClockOnAMissingDay", "clock 2023-02-29T12:00:00Z\n",
                  "error: line 1: clock: \"2023-02-29T12:00:00Z\" is not an ISO-8601 time"}),
    CaseName<BadScript>);

struct BadFlag {
    const char* name;
    std::vector<std::string> args;
    const char* expectedError;
};

// Prints the arguments too, so a failure shows the command line that was tried.
void PrintTo(const BadFlag& c, std::ostream* os) {
    *os << c.name << ":";
    for (const std::string& a : c.args) *os << " " << a;
}

class DriverBadFlag : public ::testing::TestWithParam<BadFlag> {};

TEST_P(DriverBadFlag, GetsAClearMessageAndStatusTwo) {
    GameRun run = RunGame("state\n", GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(GetParam().expectedError), std::string::npos) << run.err;
    // The script holds a valid `state`, so an empty list shows that the flags were refused before
    // any of it ran.
    EXPECT_TRUE(run.states.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverBadFlag,
    ::testing::Values(BadFlag{"UnknownOption", {"--speed", "3"}, "unknown option \"--speed\""},
                      BadFlag{
                          "NegativeSeed", {"--seed", "-4"}, "--seed: \"-4\" is not a whole number"},
                      BadFlag{"SeedWithoutValue", {"--seed"}, "--seed needs a value"},
                      BadFlag{"WindowNotASize", {"--window", "big"}, "--window: \"big\""},
                      BadFlag{"ScreenshotMomentBeyondAnyRun",
                              {"--at", "1e300"},
                              "--at: \"1e300\" is not a number of seconds (0 to 1000000)"},
                      BadFlag{"ClockInLocalWords",
                              {"--clock", "7 May 2023"},
                              "--clock: \"7 May 2023\" is not an ISO-8601 time"},
                      BadFlag{"ClockWithoutValue", {"--clock"}, "--clock needs a value"}),
    CaseName<BadFlag>);

TEST(Driver, HelpListsTheFlagsAndCommands) {
    GameRun run = RunGame("", {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // EXPECT rather than ASSERT lets one run report every word that is absent from the help.
    for (const char* word :
         {"--headless", "--data-dir", "--seed", "--script", "run S", "drag DX DY", "warp",
          "tap PATH", "gold N", "--clock TIME", "--no-sign-in", "clock TIME", "state", "quit"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

TEST(Driver, QuitEndsTheScriptEarly) {
    TempDataDir data;
    GameRun run = RunGame("state\nquit\nstate\n", DataDir(data));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.states.size(), 1u);
}

// The script has no `drag` at all, so the tap must work without an earlier touch. Five seconds
// bring the first customer to its seat, and 0.7 s beside it completes the pick-up.
TEST(Driver, TapPressesAButtonInARunThatNeverDragged) {
    TempDataDir data;
    GameRun run = RunGame(
        "run 5\nwarp Hospital/Mode/WaitingSpot0\nrun 0.7\nstate\ntap DropBtn\nrun 0.1\nstate\n",
        {"--seed", "1", "--data-dir", data.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    ASSERT_EQ(run.states[0]["keeper"]["animals"], 1) << "it carries the customer it stood by";
    EXPECT_EQ(run.states[1]["keeper"]["animals"], 0) << "the put-down button put it down";
    // A tap that hits no button is reported on the error output as "not pressed", and the script
    // goes on, so the exit code alone would not show it.
    EXPECT_EQ(run.err.find("not pressed"), std::string::npos) << run.err;
}

TEST(Driver, AMissingScriptFileIsAnError) {
    GameRun run = RunGame("", {"--script", "/nonexistent/script.txt"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("cannot read the script"), std::string::npos);
}

}  // namespace

namespace {

// A bare name must match exactly one object. "Till" matches two, so it is refused, while the full
// path picks one of them.
TEST(DriverWarp, NamesThatMatchNoneOrSeveralObjectsStopTheRun) {
    TempDataDir data;
    GameRun none = RunGame("warp NoSuchThing\n", {"--data-dir", data.Path().string()});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_NE(none.err.find("error: line 1: no object named \"NoSuchThing\""), std::string::npos)
        << none.err;
    GameRun several = RunGame("state\nwarp Till\n", {"--data-dir", data.Path().string()});
    EXPECT_EQ(several.exitCode, 2);
    EXPECT_NE(several.err.find("error: line 2: 2 objects are named \"Till\"; give its path"),
              std::string::npos)
        << several.err;
    // Also covers the form with two coordinates. A refused warp ends the run with status 2, so
    // status 0 shows that both were accepted.
    GameRun path = RunGame("warp Hospital/Mode/Till\nwarp 1.5 2\nstate\n",
                           {"--data-dir", data.Path().string()});
    EXPECT_EQ(path.exitCode, 0) << path.err;
}

}  // namespace
