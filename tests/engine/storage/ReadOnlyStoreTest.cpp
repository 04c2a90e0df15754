/*
 * Checks what a saved game shows to a process that may not write its folder or its file. Each test
 * first writes a save, or leaves the folder empty, as the normal user, then runs a reader in a
 * forked child with fewer rights. The child's findings come back through a pipe as one string,
 * which holds the values read and the log text or its counts, and the parent compares it whole.
 * Two of the tests also list the folder afterwards to show that the reader left nothing there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "StorageTestSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveStore.h"

using engine::DataDirectory;
using engine::LogCapture;
using engine::SaveStore;
using engine::StoreAccess;
using storage_test::TempDirectory;

namespace {

// Serves as both group id and user id when the child drops root.
constexpr uid_t kNobody = 65534;

// Runs `body` in a child process that cannot write `folder`: as the user nobody when the tests
// run as root (root writes anywhere), else with the folder's write bits cleared. Returns what
// the body returned, or "child failed".
std::string AsReader(const std::filesystem::path& folder,
                     const std::function<std::string()>& body) {
    const bool root = geteuid() == 0;
    // 0755 lets other users read and enter the folder but not write it, which is enough once the
    // child is no longer root. Without root the child keeps the owner's rights, so the owner's
    // write bit has to go as well.
    chmod(folder.c_str(), root ? 0755 : 0555);
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The group goes first: after setuid the process has no right left to change its group.
        if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        // Runs on the child's copy of memory. Changes to captured variables never reach the
        // parent; only the returned string does.
        std::string out = body();
        ssize_t written = write(fds[1], out.data(), out.size());
        // _exit skips the destructors and exit handlers copied from the test process, which belong
        // to the parent.
        _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 4);
    }
    // The read loop ends only when no write end is open, so the parent must close its own first.
    close(fds[1]);
    std::string out;
    char buffer[4096];
    // Drained before waitpid: a child with more output than the pipe holds would otherwise block
    // in write while the parent waits for it to exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Gives the owner write access again, which later steps need to delete files in the folder.
    chmod(folder.c_str(), 0755);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed";
}

std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so sorting is what makes two listings comparable.
    std::sort(names.begin(), names.end());
    return names;
}

class ReadOnlyFolderTest : public testing::Test {
  protected:
    TempDirectory dir;
    std::filesystem::path file = dir / "save.db";
};

TEST_F(ReadOnlyFolderTest, AnIntactSaveShowsItsRealBalanceAndNothingIsWritten) {
    {
        SaveStore store(file);
        store.SetInt("GoldCoinNum", 321);
        store.SetIntArray("ShopPrice", {5, 0});
    }
    // Taken after the writing store has closed, so any file the reader adds or removes shows up as
    // a difference.
    const std::vector<std::string> before = Listing(dir.Path());
    std::string seen = AsReader(dir.Path(), [&] {
        LogCapture log;
        DataDirectory data = DataDirectory::Prepare(dir.Path());
        SaveStore store(data.SaveFile(), StoreAccess::ReadOnly);
        bool wrote = store.SetInt("GoldCoinNum", 1);
        return std::to_string(store.GetInt("GoldCoinNum", -1)) + " " +
               std::to_string(store.GetIntArray("ShopPrice", {}).size()) +
               " writable=" + std::to_string(data.IsWritable()) +
               " wrote=" + std::to_string(wrote) + " | " + log.Text();
    });
    // The stored balance 321 and both array elements are read, and the refused write of 1 changes
    // nothing. The log must hold exactly this one line, so the failed SetInt adds none of its own.
    EXPECT_EQ(seen, "321 2 writable=0 wrote=0 | data directory: " + dir.Path().string() +
                        " is read-only; the saved game is shown, but changes will not be kept\n");
    EXPECT_EQ(Listing(dir.Path()), before);
}

TEST_F(ReadOnlyFolderTest, ASaveLeftByAKillShowsItsLastCommit) {
    pid_t child = fork();
    if (child == 0) {
        auto* store = new SaveStore(file);  // never closed: the log stays beside the file
        store->SetInt("GoldCoinNum", 40);
        store->SetInt("GoldCoinNum", 41);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure the setup worked: without a leftover log the next read would not test recovery of
    // a commit.
    ASSERT_TRUE(std::filesystem::exists(dir / "save.db-wal"));
    std::string seen = AsReader(dir.Path(), [&] {
        LogCapture log;
        SaveStore store(file, StoreAccess::ReadOnly);
        return std::to_string(store.GetInt("GoldCoinNum", -1)) + " | " + log.Text();
    });
    // 41 is the later of the two commits, and the empty log text means that reading it needs no
    // warning.
    EXPECT_EQ(seen, "41 | ");

    // Without the log's index the log cannot be read in a folder that cannot be written.
    std::filesystem::remove(dir / "save.db-shm");
    seen = AsReader(dir.Path(), [&] {
        LogCapture log;
        SaveStore store(file, StoreAccess::ReadOnly);
        return std::to_string(store.GetInt("GoldCoinNum", -1)) + " | " +
               std::to_string(log.Count("its last changes, in its log, cannot be read here"));
    });
    // -1 is the default given to GetInt, so no older balance is passed off as current, and one
    // line says why.
    EXPECT_EQ(seen, "-1 | 1");
}

TEST_F(ReadOnlyFolderTest, NoSaveYetIsAnEmptyGameWithoutAWord) {
    std::string seen = AsReader(dir.Path(), [&] {
        LogCapture log;
        SaveStore store(file, StoreAccess::ReadOnly);
        return std::to_string(store.GetInt("GoldCoinNum", 7)) + " | " + log.Text();
    });
    EXPECT_EQ(seen, "7 | ");
    // Opening for reading must not create an empty database either.
    EXPECT_TRUE(Listing(dir.Path()).empty());
}

TEST(ReadOnlyFile, SaysOnceThatChangesWillNotBeKept) {
    TempDirectory dir;
    std::filesystem::path file = dir / "save.db";
    { SaveStore(file).SetInt("GoldCoinNum", 9); }
    chmod(file.c_str(), 0444);
    chmod(dir.Path().c_str(), 0777);  // the folder stays writable, for nobody too
    std::string seen = AsReader(dir.Path(), [&] {
        // AsReader sets the folder's mode just before the fork, undoing the chmod above; a child
        // that owns the folder opens it up again here.
        chmod(dir.Path().c_str(), 0777);
        LogCapture log;
        SaveStore store(file);
        bool first = store.SetInt("GoldCoinNum", 10);
        bool second = store.SetInt("GoldCoinNum", 11);
        return std::to_string(store.GetInt("GoldCoinNum", -1)) + std::to_string(first) +
               std::to_string(second) + " " + std::to_string(log.Count("read-only")) + "/" +
               std::to_string(log.LineCount());
    });
    // Reads as 9, 0, 0: the old balance is kept and both writes return false. Then 1/1: one line
    // mentions "read-only" and it is the only line, so the second failure is silent.
    EXPECT_EQ(seen, "900 1/1");
}

}  // namespace
