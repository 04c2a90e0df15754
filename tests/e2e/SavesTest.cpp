// The saves against what goes wrong around them: a second copy of the game, a data directory
// that cannot be written or made, stored values and texts that cannot be read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "GameProcess.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> DataDir(const TempDataDir& dir) {
    return {"--data-dir", dir.Path().string()};
}

bool RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of a folder with its size and last change, to tell that nothing was touched.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat st {};
        stat(entry.path().c_str(), &st);
        files[entry.path().filename().string()] =
            std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
            std::to_string(st.st_mtim.tv_nsec) + ":" + ReadAll(entry.path());
    }
    return files;
}

int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Root writes anywhere: a folder is read-only for the game only when it runs as another user.
std::string ReaderLauncher() {
    return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
}

TEST(Saves, ASecondCopyOnTheSameDataDirectoryStopsWithoutTouchingTheStores) {
    TempDataDir data;
    int input[2];
    int output[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    pid_t first = fork();
    if (first == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        for (int fd : {input[0], input[1], output[0], output[1]}) close(fd);
        execl(CRITTER_CLINIC_EXE, CRITTER_CLINIC_EXE, "--headless", "--data-dir",
              data.Path().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    close(output[1]);
    // The first copy stores its balance, then prints a snapshot: once that line has arrived it
    // has written everything and waits for more of its script on the pipe.
    const std::string script = "gold 40\nrun 0.1\nstate\n";
    ASSERT_EQ(write(input[1], script.data(), script.size()), ssize_t(script.size()));
    char c = 0;
    while (read(output[0], &c, 1) == 1 && c != '\n') {
    }
    ASSERT_EQ(c, '\n') << "the first copy printed no snapshot";
    ASSERT_EQ(ReadAll(data.Path() / "game.lock"), std::to_string(first) + "\n");
    auto before = Files(data.Path());

    GameRun second = RunGame("gold 99999\nstate\n", DataDir(data));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.states.empty());
    EXPECT_EQ(second.err, "critter-clinic: the game is already running on the data directory " +
                              data.Path().string() + " (process " + std::to_string(first) +
                              "); close it first, or give another --data-dir\n");
    EXPECT_EQ(Files(data.Path()), before);

    const std::string quit = "quit\n";
    ASSERT_EQ(write(input[1], quit.data(), quit.size()), ssize_t(quit.size()));
    close(input[1]);
    close(output[0]);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    GameRun after = RunGame("state\n", DataDir(data));  // the lock went with the first copy
    ASSERT_EQ(after.exitCode, 0) << after.err;
    EXPECT_EQ(after.states.at(0)["gold"], 40);
}

TEST(Saves, AReadOnlyDataDirectoryShowsTheSavedGameAndSaysOnceThatChangesAreNotKept) {
    TempDataDir data;
    ASSERT_EQ(RunGame("gold 345\nrun 0.5\n", DataDir(data)).exitCode, 0);
    chmod(data.Path().c_str(), 0555);
    auto before = Files(data.Path());
    GameRun run = RunGame("state\ngold 1000\nrun 1\nstate\n", DataDir(data), ReaderLauncher(),
                          GameForAnyUser());
    chmod(data.Path().c_str(), 0755);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0]["gold"], 345);
    EXPECT_EQ(run.states[0]["save"]["GoldCoinNum"], 345);
    EXPECT_EQ(run.states[1]["save"]["GoldCoinNum"], 345);
    EXPECT_EQ(run.states[1]["saving"]["notice"], true) << "the HUD says so too";
    EXPECT_EQ(run.err, "data directory: " + data.Path().string() +
                           " is read-only; the saved game is shown, but changes will not be "
                           "kept\n");
    EXPECT_EQ(Files(data.Path()), before);
}

// The gold the stores hold after serve-then-pay.txt: the balance, the tables and the second
// bed's plot (price 40, remaining price in slot 13, unlocked as CounterOne[1] = 2).
int StoredGold(const nlohmann::json& save) {
    int gold = save.value("GoldCoinNum", 0);
    for (int g : save.value("TableGold", std::vector<int>{})) gold += g;
    std::vector<int> counters = save.value("CounterOne", std::vector<int>{});
    std::vector<int> prices = save.value("ShopPrice", std::vector<int>{});
    if (counters.size() > 1 && counters[1] == 2) return gold + 40;
    if (prices.size() > 13 && prices[13] > 0) gold += 40 - prices[13];
    return gold;
}

// Plays serve-then-pay.txt with the write-fault shim preloaded and set by `settings`
// ("WRITEFAULT_FROM=N ..."). A sanitized game is told that the shim, not its runtime, comes
// first.
GameRun ServeThenPayWithWriteFaults(const TempDataDir& data, const std::string& settings) {
    const std::string launcher = "env LD_PRELOAD=" + std::string(CRITTER_WRITEFAULT_SHIM) +
                                 " ASAN_OPTIONS=\"$ASAN_OPTIONS:verify_asan_link_order=0\" " +
                                 settings;
    return RunGame(ReadAll(fs::path(CRITTER_CLINIC_SCRIPTS) / "serve-then-pay.txt"), DataDir(data),
                   launcher);
}

// Writes fail for a while, from the nth write on, as on a disk that is full or failing for a
// moment: the game plays on, the HUD says that progress cannot be saved, and once the disk
// recovers the stores hold every gold earned.
class WritesFailingForAWhile : public ::testing::TestWithParam<int> {};

TEST_P(WritesFailingForAWhile, LoseNoGoldOnceTheDiskRecovers) {
    TempDataDir data;
    GameRun run = ServeThenPayWithWriteFaults(
        data, "WRITEFAULT_COUNT=20 WRITEFAULT_FROM=" + std::to_string(GetParam()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_NE(run.err.find("save store: "), std::string::npos) << "the writes did fail";
    const nlohmann::json& end = run.states[1];
    EXPECT_EQ(end["saving"]["behind"], false);
    EXPECT_EQ(end["gold"], 2);
    GameRun again = RunGame("state\n", DataDir(data));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(StoredGold(again.states.at(0)["save"]), 42);
    EXPECT_EQ(again.states[0]["gold"], 2);
}

INSTANTIATE_TEST_SUITE_P(FromWrite, WritesFailingForAWhile, ::testing::Values(12, 33, 59, 89));

TEST(Saves, WritesThatNeverRecoverKeepTheLastWholeStateAndTheNoticeStays) {
    TempDataDir data;
    GameRun run = ServeThenPayWithWriteFaults(data, "WRITEFAULT_FROM=40");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[1]["saving"], (nlohmann::json{{"behind", true}, {"notice", true}}));
    EXPECT_EQ(run.err.find("save store: "), run.err.rfind("save store: ")) << "said once";
    GameRun again = RunGame("state\n", DataDir(data));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const int kept = StoredGold(again.states.at(0)["save"]);
    EXPECT_TRUE(kept == 30 || kept == 42) << kept << ": a whole state, before or after the payment";
}

TEST(Saves, ADataDirectoryThatCannotBeMadePlaysOnWithoutSaving) {
    TempDataDir data;
    std::ofstream(data.Path() / "file") << "x";
    GameRun run =
        RunGame("gold 12\nrun 0.2\nstate\n", {"--data-dir", (data.Path() / "file" / "d").string()});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_EQ(run.states[0]["gold"], 12);
    EXPECT_EQ(run.states[0]["saving"]["notice"], true);
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("the game plays on, but progress will not be kept"), std::string::npos)
        << run.err;
}

TEST(Saves, AnUndecodableBalanceIsKeptInACopyBeforeTheGameStoresItsOwn) {
    TempDataDir data;
    ASSERT_EQ(RunGame("gold 5\n", DataDir(data)).exitCode, 0);
    ASSERT_TRUE(RunSql(data.Path() / "save.db",
                       "UPDATE save SET value = 5000000000 WHERE key = 'GoldCoinNum'"));
    GameRun run = RunGame("state\n", DataDir(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.states.at(0)["gold"], 0);
    EXPECT_EQ(run.states.at(0)["save"]["GoldCoinNum"], 0);
    EXPECT_EQ(LineCount(run.err), 2) << run.err;  // the unreadable value, and the copy
    EXPECT_NE(run.err.find("save.db.damaged-1 before replacing it"), std::string::npos) << run.err;

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data.Path() / "save.db.damaged-1").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM save WHERE key = 'GoldCoinNum'", -1, &statement,
                       nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(statement, 0), 5000000000);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(Saves, StoredTextsThatAreNotUtf8AreShownReplacedNotFatal) {
    TempDataDir data;
    ASSERT_EQ(RunGame("run 0.1\n", DataDir(data)).exitCode, 0);
    ASSERT_TRUE(
        RunSql(data.Path() / "prefs.db",
               "INSERT INTO prefs VALUES('signInTime', 'string', CAST(X'3230FF41' AS TEXT));"
               "INSERT INTO prefs VALUES(CAST(X'4B65C0' AS TEXT), 'int', 3)"));
    GameRun run = RunGame("state\nquit\n", DataDir(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.states.size(), 1u);
    EXPECT_EQ(run.states[0]["prefs"]["signInTime"],
              "20\xEF\xBF\xBD"
              "A");
    EXPECT_EQ(run.states[0]["prefs"]["Ke\xEF\xBF\xBD"], 3);
    // Kept as they are: a later run reads the same bytes.
    EXPECT_EQ(RunGame("state\n", DataDir(data)).states.at(0)["prefs"], run.states[0]["prefs"]);
}

TEST(Saves, AOneByteStoreIsMovedAsideNotOverwritten) {
    TempDataDir data;
    std::ofstream(data.Path() / "save.db") << "S";
    GameRun run = RunGame("gold 3\nstate\n", DataDir(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "save store: " + (data.Path() / "save.db").string() +
                           " is damaged (only 1 byte long); moved it to " +
                           (data.Path() / "save.db.damaged-1").string() +
                           " and started a fresh store\n");
    EXPECT_EQ(ReadAll(data.Path() / "save.db.damaged-1"), "S");
    EXPECT_EQ(run.states.at(0)["save"]["GoldCoinNum"], 3);
}

TEST(Saves, ErrorsEchoNoRawControlBytes) {
    TempDataDir data;
    GameRun script = RunGame(
        "state\nwarp \x1b[2J\x07"
        "Bell\n",
        DataDir(data));
    EXPECT_EQ(script.exitCode, 2);
    EXPECT_NE(script.err.find("\\x1b[2J\\x07Bell"), std::string::npos) << script.err;
    GameRun flag = RunGame("", {"--data-dir", data.Path().string(), "--\x1b]0;title\x07"});
    EXPECT_EQ(flag.exitCode, 2);
    EXPECT_NE(flag.err.find("--\\x1b]0;title\\x07"), std::string::npos) << flag.err;
    for (const std::string& err : {script.err, flag.err})
        for (char c : err) EXPECT_FALSE(c == '\x1b' || c == '\x07') << err;
}

}  // namespace
