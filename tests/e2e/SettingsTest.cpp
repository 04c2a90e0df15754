/*
 * Runs the game with scripts of commands and checks which language it ends up in and which choices
 * outlast a restart. A restart is a second RunGame on the same TempDataDir, whose directory
 * carries the stored choices from one run to the next. Where the locale matters, a DeviceLocale
 * has to be alive during the RunGame calls. Each `state` command in a script adds one snapshot to
 * `states`, in script order, and the checks read those by index.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {

std::vector<std::string> Args(const TempDataDir& dir, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--data-dir", dir.Path().string(), "--seed", "1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The machine's locale for the game's process while it lives: set `locale` in LANG and clear
// the other locale variables (the test process's own come back afterwards).
class DeviceLocale {
  public:
    explicit DeviceLocale(const char* locale) {
        // A variable that was not set gets no entry in saved_, and the destructor takes that
        // absence to mean unset. The value is copied into a string before unsetenv, since getenv's
        // pointer may not outlive a change to the environment.
        for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
            const char* value = std::getenv(name);
            if (value) saved_[name] = value;
            unsetenv(name);
        }
        // Has to follow the loop, which clears LANG too.
        setenv("LANG", locale, 1);
    }
    ~DeviceLocale() {
        for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
            auto it = saved_.find(name);
            if (it == saved_.end())
                unsetenv(name);
            else
                setenv(name, it->second.c_str(), 1);
        }
    }

  private:
    std::map<std::string, std::string> saved_;
};

TEST(Language, TheDeviceDecidesAFreshGameAndNothingIsStored) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh_TW.UTF-8", "TW"}, {"zh_CN.UTF-8", "CN"}, {"fr_FR.UTF-8", "EN"}};
    for (auto [locale, language] : cases) {
        SCOPED_TRACE(locale);
        // A new directory for each case, so no earlier run can have left a language behind.
        TempDataDir data;
        DeviceLocale device(locale);
        GameRun run = RunGame("state\n", Args(data));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.states[0]["language"], language);
        EXPECT_FALSE(run.states[0]["prefs"].contains("language"));
    }
}

TEST(Language, APickedLanguageStaysAfterARestartAndLangOverridesItForOneRun) {
    TempDataDir data;
    // An English device, so "TW" below can only come from the pick.
    DeviceLocale device("en_US.UTF-8");
    const std::string pick =
        "tap HUD/SetBtn\nrun 1.6\ntap HUD/Set/Language\ntap HUD/SelectLanguage/Tw\n"
        "tap HUD/SelectLanguage/Ok\nstate\n";
    GameRun first = RunGame(pick, Args(data));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.states[0]["language"], "TW");
    // The choice is stored as a number, here 2 for the "TW" that the snapshot shows.
    EXPECT_EQ(first.states[0]["prefs"]["language"], 2);

    GameRun again = RunGame("state\n", Args(data));
    EXPECT_EQ(again.states[0]["language"], "TW");

    GameRun english = RunGame("state\n", Args(data, {"--lang", "en"}));
    ASSERT_EQ(english.exitCode, 0) << english.err;
    EXPECT_EQ(english.states[0]["language"], "EN");
    EXPECT_EQ(english.states[0]["prefs"]["language"], 2) << "--lang stores nothing";
    // A last run without --lang: the stored pick decides again.
    EXPECT_EQ(RunGame("state\n", Args(data)).states[0]["language"], "TW");
}

TEST(Language, LangTakesOnlyTheThreeLanguages) {
    TempDataDir data;
    GameRun run = RunGame("state\n", Args(data, {"--lang", "fr"}));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--lang: \"fr\" is not one of cn, en, tw"), std::string::npos)
        << run.err;
}

TEST(Settings, TheSwitchesShowInTheSnapshotAndSurviveARestart) {
    TempDataDir data;
    GameRun first = RunGame(
        "state\ntap HUD/SetBtn\nrun 1.6\ntap HUD/Set/Music\ntap HUD/Set/Vibration\nstate\n"
        "tap HUD/Set/ContinueBtn\nrun 0.6\nstate\n",
        Args(data));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Before the dialog opens, after the two taps, and after it has closed.
    ASSERT_EQ(first.states.size(), 3u);
    EXPECT_EQ(first.states[0]["settings"],
              (nlohmann::json{{"music", true}, {"sound", true}, {"vibration", true}}));
    EXPECT_EQ(first.states[1]["settings"],
              (nlohmann::json{{"music", false}, {"sound", true}, {"vibration", false}}));
    EXPECT_TRUE(first.states[1]["dialogs"]["Set"]);
    EXPECT_FALSE(first.states[2]["dialogs"]["Set"]);
    GameRun second = RunGame("state\n", Args(data));
    // Compared with the snapshot after the taps: music and vibration off, sound on. A game that
    // came back with its defaults, all three on, would fail here.
    EXPECT_EQ(second.states[0]["settings"], first.states[1]["settings"]);
}

}  // namespace
