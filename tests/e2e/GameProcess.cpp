/*
 * Builds a shell command for the game, runs it to its end and turns what it printed into a
 * GameRun. The public functions differ in the arguments they put together and meet in Capture,
 * which sends both output streams to files in a temporary folder and reads them back once the
 * process has ended. That folder lasts for one call, so the GameRun holds copies. Saves that must
 * outlast a run belong in a data folder the caller keeps and names in the arguments.
 */
#include "GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

// The process id and a random number together keep test programs that run side by side out of each
// other's folders.
TempDataDir::TempDataDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() /
            ("critter-e2e-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(path_);
}

TempDataDir::~TempDataDir() {
    // With an error code, a failed removal does not throw; an exception leaving a destructor would
    // end the whole test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    // A single quote cannot be escaped inside single quotes, so the string is closed, an escaped
    // quote added and the string reopened: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

namespace {

// Runs `cmd` (the game and its arguments, quoted) with its output captured in `io`.
GameRun Capture(std::string cmd, const TempDataDir& io) {
    cmd.append(" >").append(Quote((io.Path() / "out").string()));
    cmd.append(" 2>").append(Quote((io.Path() / "err").string()));
    GameRun run;
    int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(io.Path() / "out");
    run.err = ReadAll(io.Path() / "err");
    std::istringstream lines(run.out);
    // Parsing without exceptions turns a broken line that starts with a brace into a discarded
    // value, which still counts in states.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{')
            run.states.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

GameRun Run(const std::string& script, const std::vector<std::string>& extraArgs,
            const std::string& launcher, const std::string& exe, bool signIn) {
    TempDataDir io;
    fs::permissions(io.Path(), fs::perms::all, fs::perm_options::add);  // a launcher's user too
    fs::path scriptFile = io.Path() / "script.txt";
    // The unnamed stream is closed at the end of this statement, so the script is fully on disk
    // before the game starts.
    std::ofstream(scriptFile) << script;
    // The launcher stays unquoted so that the shell splits it into words and expands its
    // variables.
    std::string cmd = launcher + (launcher.empty() ? "" : " ") +
                      Quote(exe.empty() ? std::string(CRITTER_CLINIC_EXE) : exe) +
                      " --headless --script " + Quote(scriptFile.string());
    if (!signIn) cmd.append(" --no-sign-in");
    // Appended piece by piece: "literal" + string trips a false -Wrestrict in GCC 12.
    for (auto& a : extraArgs) cmd.append(" ").append(Quote(a));
    return Capture(std::move(cmd), io);
}

}  // namespace

GameRun RunGame(const std::string& script, const std::vector<std::string>& extraArgs,
                const std::string& launcher, const std::string& exe) {
    return Run(script, extraArgs, launcher, exe, false);
}

GameRun RunGameWithSignIn(const std::string& script, const std::vector<std::string>& extraArgs,
                          const std::string& launcher) {
    return Run(script, extraArgs, launcher, "", true);
}

GameRun RunGameWith(const std::vector<std::string>& args) {
    TempDataDir io;
    std::string cmd = Quote(CRITTER_CLINIC_EXE);
    for (auto& a : args) cmd.append(" ").append(Quote(a));
    return Capture(std::move(cmd), io);
}

const std::string& GameForAnyUser() {
    static const std::string exe = [] {
        fs::path folder =
            fs::temp_directory_path() / ("critter-e2e-game-" + std::to_string(getpid()));
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        fs::copy_file(CRITTER_CLINIC_EXE, folder / "critter-clinic",
                      fs::copy_options::overwrite_existing);
        // The game finds its assets beside itself, as in the source tree.
        fs::copy(CRITTER_CLINIC_ASSETS, folder / "assets",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // atexit takes a plain function, which cannot capture the folder; the path is built again
        // and must match the one above.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(
                fs::temp_directory_path() / ("critter-e2e-game-" + std::to_string(getpid())), ec);
        });
        return (folder / "critter-clinic").string();
    }();
    return exe;
}

GameRun RunScriptFile(const std::string& name, const std::vector<std::string>& extraArgs) {
    return RunGame(ReadAll(fs::path(CRITTER_CLINIC_SCRIPTS) / name), extraArgs);
}
