/*
 * Checks who may hold a data directory and what a refused taker learns. One test takes the lock
 * twice in one process; the other lets a forked child hold it, waits on a pipe until the child
 * reports, then kills it. Both end by taking the lock again, which shows that nothing is left
 * behind.
 */
#include "engine/storage/DataDirectoryLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StorageTestSupport.h"

using engine::DataDirectoryLock;
using State = engine::DataDirectoryLock::State;
using storage_test::TempDirectory;

namespace {

TEST(DataDirectoryLock, OneHolderAtATimeAndTheSecondLearnsWho) {
    TempDirectory dir;
    DataDirectoryLock first = DataDirectoryLock::Take(dir.Path());
    ASSERT_EQ(first.GetState(), State::Held) << first.Problem();

    // The refusal applies within one process too, so the holder reported here is this very
    // process.
    DataDirectoryLock second = DataDirectoryLock::Take(dir.Path());
    EXPECT_EQ(second.GetState(), State::HeldByOther);
    EXPECT_EQ(second.HolderPid(), getpid());

    first = DataDirectoryLock::Take(dir / "elsewhere-that-does-not-exist");  // lets go
    EXPECT_EQ(first.GetState(), State::Unavailable);
    EXPECT_EQ(DataDirectoryLock::Take(dir.Path()).GetState(), State::Held);
}

TEST(DataDirectoryLock, AKilledHolderLeavesNoStaleLock) {
    TempDirectory dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        DataDirectoryLock lock = DataDirectoryLock::Take(dir.Path());
        char held = lock.GetState() == State::Held ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        // Keeps the child alive and holding, so the lock ends by the kill and not by a destructor.
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    DataDirectoryLock whileAlive = DataDirectoryLock::Take(dir.Path());
    EXPECT_EQ(whileAlive.GetState(), State::HeldByOther);
    EXPECT_EQ(whileAlive.HolderPid(), child);

    kill(child, SIGKILL);
    // Waits until the child is really gone; kill only sends the signal.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(DataDirectoryLock::Take(dir.Path()).GetState(), State::Held);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
