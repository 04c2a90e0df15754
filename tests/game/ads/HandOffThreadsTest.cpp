#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/HandOffThreads.h"

namespace {

// Each hand-off job is done once the main thread has joined: on a thread of its own, or, where
// there are no threads, run by the join itself, in the order they were started.
TEST(HandOffThreads, EveryJobIsDoneByTheJoinWithOrWithoutThreads) {
    for (bool ownThreads : {true, false}) {
        SCOPED_TRACE(ownThreads ? "own threads" : "no threads");
        HandOffThreads handOffs(ownThreads);
        std::vector<std::string> done;
        std::vector<std::thread::id> ranOn;
        std::mutex mutex;
        auto job = [&](std::string name) {
            return [&, name] {
                std::lock_guard guard(mutex);
                done.push_back(name);
                ranOn.push_back(std::this_thread::get_id());
            };
        };
        EXPECT_TRUE(handOffs.Start(job("a")));
        EXPECT_TRUE(handOffs.Start(job("b")));
        EXPECT_EQ(handOffs.Unjoined(), 2u);
        if (!ownThreads) {
            EXPECT_TRUE(done.empty()) << "a job waits for the main thread";
        }
        handOffs.JoinAll();
        EXPECT_EQ(handOffs.Unjoined(), 0u);
        ASSERT_EQ(done.size(), 2u);
        if (!ownThreads) {
            EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
            EXPECT_EQ(ranOn[0], std::this_thread::get_id());
        } else {
            EXPECT_NE(ranOn[0], std::this_thread::get_id());
        }

        EXPECT_TRUE(handOffs.Start(job("c")));
        handOffs.Close();
        EXPECT_EQ(done.size(), 3u) << "the close finishes what was started";
        EXPECT_FALSE(handOffs.Start(job("d")));
        handOffs.JoinAll();
        EXPECT_EQ(done.size(), 3u);
        EXPECT_EQ(handOffs.Started(), 3u);
    }
}

}  // namespace
