#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the game executable headless on a script and collects what it printed.
struct GameRun {
    int exitCode = -1;
    std::vector<nlohmann::json> states;  // one per "state" command
    std::string out;
    std::string err;
};

// A fresh data directory for one test, removed afterwards.
class TempDataDir {
  public:
    TempDataDir();
    ~TempDataDir();
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// `script` is the script's text; `extraArgs` go on the command line as they are, after
// --no-sign-in (the daily sign-in's panel would cover the screen at every first start). A
// `launcher` (a shell command prefix such as "setpriv ...") runs the game through it; `exe` is the
// game to run (empty: the one built with these tests).
GameRun RunGame(const std::string& script, const std::vector<std::string>& extraArgs,
                const std::string& launcher = "", const std::string& exe = "");

// As RunGame, the sign-in panel opening as it does for a player.
GameRun RunGameWithSignIn(const std::string& script, const std::vector<std::string>& extraArgs,
                          const std::string& launcher = "");

// Runs the built game with exactly `args` (no script): the bot's runs, the flags' errors.
GameRun RunGameWith(const std::vector<std::string>& args);

// The built game with a copy of its assets in a folder every user may read and run, for runs
// as another user (the build folder may lie where only its owner can enter). Made once.
const std::string& GameForAnyUser();
// Runs a checked-in script from tests/e2e/scripts.
GameRun RunScriptFile(const std::string& name, const std::vector<std::string>& extraArgs);
