/*
 * Lets the built-in bot play the game headless and checks the JSON report it writes. The tests
 * that need a five-minute game share one cached run, while those that need other flags or a second
 * run start their own. The checks cover the gold balance, the report's shape, repeatability for
 * one seed, the script that turns reports into charts, and refused command lines.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

// The bot playing the real clinic from a fresh start: only the joystick, the HUD's buttons and
// standing still, for five minutes of game time.
namespace {

using nlohmann::json;

// The process result and its parsed report. The report is null when no file was written and a
// discarded value when the file is not valid JSON; neither is an object, so the tests check
// is_object() first.
struct BotRun {
    GameRun run;
    json report;
};

BotRun PlayBot(const std::string& minutes, const std::string& seed) {
    TempDataDir data;
    const std::string reportFile = (data.Path() / "report.json").string();
    BotRun bot;
    bot.run = RunGameWith({"--headless", "--autoplay", minutes, "--seed", seed, "--data-dir",
                           data.Path().string(), "--report", reportFile, "--quiet"});
    std::ifstream in(reportFile);
    // The last argument turns parse exceptions off, so a damaged report fails an assertion in the
    // test instead of throwing from here.
    if (in) bot.report = json::parse(in, nullptr, false);
    return bot;
}

// The game is played on the first call, and later calls in the same process get the same result.
// It is const because several tests read it; one that has to change the report must take a copy.
const BotRun& FiveMinutes() {
    static const BotRun bot = PlayBot("5", "3");
    return bot;
}

// What the balance must be: the gold at the start, collected and rewarded, less what plots,
// waiters and blind boxes took.
int64_t Accounted(const json& flow) {
    // With 100 at the start, 240 collected, 50 in rewards and 300 spent on plots, the balance must
    // be 90. The sums use 64 bits, like the values read.
    return flow["start"].get<int64_t>() + flow["collected"].get<int64_t>() +
           flow["rewards"].get<int64_t>() - flow["spentOnPlots"].get<int64_t>() -
           flow["spentOnWaiters"].get<int64_t>() - flow["spentOnBoxes"].get<int64_t>();
}

// An empty list adds up to 0; an item without the key throws, because at() does not supply a
// default.
int64_t Sum(const json& list, const char* key) {
    int64_t total = 0;
    for (const json& item : list) total += item.at(key).get<int64_t>();
    return total;
}

TEST(Autoplay, FiveMinutesFromAFreshStartUnlockAPlotAndServeTheHospitalWithEveryGoldAccounted) {
    const BotRun& bot = FiveMinutes();
    ASSERT_EQ(bot.run.exitCode, 0) << bot.run.err;
    EXPECT_EQ(bot.run.err, "") << "--quiet: nothing on the log";
    ASSERT_TRUE(bot.report.is_object());
    const json& r = bot.report;

    EXPECT_GE(r["unlocks"].size(), 1u);
    EXPECT_LT(r["unlocks"][0]["time"].get<double>(), 60) << "the first plot within a minute";
    EXPECT_GT(Sum(r["servedPerMinute"], "hospital"), 5);
    EXPECT_EQ(r["keeperJumps"], 0) << "the keeper only walked";
    // A first start opens the sign-in panel, and the first plot completes a daily mission.
    EXPECT_GT(r["rewards"]["signIn"].get<int>(), 0);
    EXPECT_GT(r["rewards"]["missions"].get<int>(), 0);
    EXPECT_EQ(r["rewards"]["events"], 0) << "without --events the bot leaves them";

    // Gold in = gold out.
    const json& flow = r["goldFlow"];
    EXPECT_EQ(Accounted(flow), flow["balance"].get<int64_t>());
    // A gold sample is a pair whose second element is the balance.
    EXPECT_EQ(flow["balance"], r["gold"].back()[1]) << "the last sample is the balance";
    // Every unlocked plot was paid in full; a plot paid in part may have taken more.
    EXPECT_GE(flow["spentOnPlots"].get<int64_t>(), Sum(r["unlocks"], "price"));
    // Equality holds here, unlike for plots, because the money spent on waiters must match the
    // listed hires exactly.
    EXPECT_EQ(flow["spentOnWaiters"].get<int64_t>(), Sum(r["hires"], "price"));
    // Nobody collects more than the served customers paid (12 gold a Hospital customer, 20 a
    // Bathe one).
    EXPECT_LE(flow["collected"].get<int64_t>(),
              12 * Sum(r["servedPerMinute"], "hospital") + 20 * Sum(r["servedPerMinute"], "bathe"));
    // Zero would pass the upper bound above, so this makes sure that something was collected. As
    // an example of that bound, 10 Hospital and 2 Bathe customers allow at most 160 gold.
    EXPECT_GT(flow["collected"].get<int64_t>(), 0);
}

TEST(Autoplay, TheReportHasEveryMemberWithItsType) {
    const json& r = FiveMinutes().report;
    ASSERT_TRUE(r.is_object());
    for (const char* key : {"unlocks", "gold", "plotWaits", "servedPerMinute", "hires"})
        EXPECT_TRUE(r[key].is_array()) << key;
    for (const char* key :
         {"longestWithoutAffordable", "longestWithoutGoal", "wallSeconds", "gameSeconds"})
        EXPECT_TRUE(r[key].is_number()) << key;
    EXPECT_TRUE(r["allUnlocked"].is_boolean());
    EXPECT_TRUE(r["plots"].is_number_integer());
    // Five minutes of game time are 300 s. This is simulated time; wallSeconds is the one that
    // depends on the machine.
    EXPECT_NEAR(r["gameSeconds"].get<double>(), 300, 0.05);
    for (const json& u : r["unlocks"]) {
        EXPECT_TRUE(u["name"].is_string());
        EXPECT_TRUE(u["time"].is_number());
        EXPECT_GT(u["price"].get<int>(), 0);
    }
    // 300 / 10 gives 30 intervals, and the sample at time 0 makes it 31.
    ASSERT_EQ(r["gold"].size(), 31u) << "a sample every 10 s, from 0 to 300 s";
    for (const json& g : r["gold"]) EXPECT_TRUE(g.is_array() && g.size() == 2);
    EXPECT_TRUE(r["servedBy"]["keeper"].is_number_integer());
    EXPECT_TRUE(r["servedBy"]["waiters"].is_number_integer());
    for (const char* source : {"events", "signIn", "missions", "blindBoxes"})
        EXPECT_TRUE(r["rewards"][source].is_number_integer()) << source;
    // Every stretch without an affordable reachable plot, [from, seconds]: after the first
    // minute, within the run, and the longest of them is the one the report names.
    ASSERT_TRUE(r["withoutAffordable"].is_array());
    // Stays 0 when there are no stretches, in which case the report must name a longest of about 0
    // too.
    double longest = 0;
    for (const json& stretch : r["withoutAffordable"]) {
        ASSERT_TRUE(stretch.is_array() && stretch.size() == 2);
        EXPECT_GE(stretch[0].get<double>(), 60);
        EXPECT_LE(stretch[0].get<double>() + stretch[1].get<double>(), 300.05);
        longest = std::max(longest, stretch[1].get<double>());
    }
    EXPECT_NEAR(longest, r["longestWithoutAffordable"].get<double>(), 0.11);
    // A time without any goal can be no shorter than the longest time without an affordable plot,
    // so the two figures must keep this order.
    EXPECT_LE(r["longestWithoutAffordable"].get<double>(), r["longestWithoutGoal"].get<double>());
}

// Plays its own two-minute game, since the shared run is made without --events.
TEST(Autoplay, WithEventsTheBotAcceptsOneAndWatchesItsAdToTheEnd) {
    TempDataDir data;
    const std::string reportFile = (data.Path() / "report.json").string();
    GameRun run =
        RunGameWith({"--headless", "--autoplay", "2", "--seed", "3", "--data-dir",
                     data.Path().string(), "--report", reportFile, "--quiet", "--events"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(reportFile);
    const json r = json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object());
    EXPECT_GT(r["rewards"]["events"].get<int64_t>(), 0) << "an event's reward, paid after its ad";
    // The event's reward counts as gold in, so the balance must still add up with this extra
    // source.
    EXPECT_EQ(Accounted(r["goldFlow"]), r["goldFlow"]["balance"].get<int64_t>());
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    // Calls PlayBot directly, because FiveMinutes would hand back the cached run and compare it
    // with itself.
    BotRun again = PlayBot("5", "3");
    ASSERT_EQ(again.run.exitCode, 0) << again.run.err;
    json a = FiveMinutes().report, b = again.report;
    // Real elapsed time differs from run to run, so it is removed from both copies; everything
    // else must match exactly.
    a.erase("wallSeconds");
    b.erase("wallSeconds");
    EXPECT_EQ(a, b);
}

// tools/economy-report, from the source tree, on `reports`; its exit status and what it printed.
int EconomyReport(const std::filesystem::path& out,
                  const std::vector<std::filesystem::path>& reports, std::string* printed) {
    // The tool is found beside the assets directory: assets in /src/assets lead to
    // /src/tools/economy-report.
    const std::filesystem::path tool =
        std::filesystem::path(CRITTER_CLINIC_ASSETS).parent_path() / "tools" / "economy-report";
    // The directory must exist before the command runs, because the shell opens the log file
    // inside it before starting the tool.
    std::filesystem::create_directories(out);
    const std::filesystem::path log = out / "log.txt";
    // The quotes keep a path with spaces together as one argument.
    std::string command = "\"" + tool.string() + "\" --out \"" + out.string() + "\"";
    for (const auto& r : reports) command += " \"" + r.string() + "\"";
    // Both output streams go to the log, so error messages can be checked as well.
    command += " > \"" + log.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    *printed = text.str();
    // std::system returns a wait status, not an exit code, so it has to be unpacked; -1 stands for
    // a command that did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Autoplay, TheEconomyReportDrawsTheChartsOfAReportAndRefusesOneWithoutItsMembers) {
    TempDataDir dir;
    const std::filesystem::path good = dir.Path() / "r.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it.
    std::ofstream(good) << FiveMinutes().report.dump();
    std::string printed;
    ASSERT_EQ(EconomyReport(dir.Path() / "out", {good}, &printed), 0) << printed;
    for (const char* file : {"gold.png", "price.png", "served.png", "waits.png", "index.html"})
        EXPECT_GT(std::filesystem::file_size(dir.Path() / "out" / file), 0u) << file;
    std::ifstream summary(dir.Path() / "out" / "summary.md");
    std::stringstream text;
    text << summary.rdbuf();
    // The time is in minutes, so a first plot at 45 s would read 0.75, and the prefix "0." accepts
    // any time within the first minute.
    EXPECT_NE(text.str().find("| seed 3 | 0."), std::string::npos) << "the first plot, minute 0";

    const std::filesystem::path broken = dir.Path() / "broken.json";
    // Valid JSON with two of the expected members: the tool must fail over what is absent, not
    // over the syntax.
    std::ofstream(broken) << R"({"unlocks": [], "gold": []})";
    EXPECT_EQ(EconomyReport(dir.Path() / "out2", {broken}, &printed), 1);
    EXPECT_NE(printed.find("no member \"longestWithoutAffordable\""), std::string::npos) << printed;
}

// The cases are a zero count, a count that is not a number, the bot without --headless, and
// --report and --events without the bot. Each must end with status 2 and a message that mentions a
// flag.
TEST(Autoplay, ABadMinuteCountOrAReportWithoutTheBotIsRefused) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--autoplay", "0"},
          {"--headless", "--autoplay", "x"},
          {"--autoplay", "5"},
          {"--headless", "--report", "r.json"},
          {"--headless", "--events"}}) {
        GameRun run = RunGameWith(args);
        EXPECT_EQ(run.exitCode, 2) << args[1] << " " << args.back();
        EXPECT_NE(run.err.find("--"), std::string::npos) << run.err;
    }
}

}  // namespace
