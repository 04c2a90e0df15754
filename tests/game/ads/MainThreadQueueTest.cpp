/*
 * Pins down the rules of the queue that carries work from other threads to the main thread. Items
 * without a delay run in the next Drain, and delayed ones in the first Drain whose time reaches
 * their due time, after that drain's immediate items. Time is just the number given to SetClock or
 * Drain, so the tests step it by hand. Five tests compare a log of what ran, one counts how often
 * a lock is taken, and the last lets several producer threads queue while the main thread drains.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "game/ads/MainThreadQueue.h"

namespace {

// A lock that counts how often it is taken.
class CountingMutex {
  public:
    // Together with unlock this is all that std::lock_guard asks of a mutex type, so the queue can
    // use it in place of a real one.
    void lock() {
        mutex_.lock();
        ++locks;
    }
    void unlock() { mutex_.unlock(); }
    // Static, so a test can read it without reaching into the queue. It is shared by all locks of
    // this type and has to be reset before counting; it is atomic because different locks may be
    // taken at the same time.
    static inline std::atomic<int> locks{0};

  private:
    std::mutex mutex_;
};

using CountedQueue = BasicMainThreadQueue<CountingMutex>;

// Keeps the log by reference, so the log has to outlive the queued item, and the name by value.
QueueAction Record(std::vector<std::string>& log, std::string name) {
    return [&log, name](const std::any&) { log.push_back(name); };
}

TEST(AdsQueue, ImmediateItemsRunInTheNextDrainInOrderWithTheirArgument) {
    MainThreadQueue queue;
    std::vector<std::string> log;
    queue.Queue(Record(log, "a"), {});
    // The argument is a std::string and not a literal, because any_cast succeeds only for the
    // exact type stored.
    queue.Queue([&log](const std::any& p) { log.push_back(std::any_cast<std::string>(p)); },
                std::string("b"));
    queue.Queue(Record(log, "c"), {});
    EXPECT_TRUE(log.empty()) << "nothing runs before the drain";
    queue.Drain(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    queue.Drain(0);
    EXPECT_EQ(log.size(), 3u) << "each item runs once";
}

TEST(AdsQueue, DelayedItemsRunInTheFirstDrainAtOrPastTheirDueTime) {
    MainThreadQueue queue;
    std::vector<std::string> log;
    // Delays count from this clock: the items below fall due at 12, 10.5 and 10.5, and the two
    // with equal times keep their queueing order.
    queue.SetClock(10);
    queue.Queue(Record(log, "late"), {}, 2);
    queue.Queue(Record(log, "soon"), {}, 0.5f);
    queue.Queue(Record(log, "soon too"), {}, 0.5f);
    queue.Queue(Record(log, "now"), {});
    queue.Drain(10.4f);
    EXPECT_EQ(log, (std::vector<std::string>{"now"}));
    // The clock standing still (time scale 0) leaves them waiting.
    queue.Drain(10.4f);
    queue.Drain(10.4f);
    EXPECT_EQ(log.size(), 1u);
    // Exactly the due time, which a float holds without rounding, so this shows that being due
    // includes the moment itself.
    queue.Drain(10.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "soon", "soon too"}));
    queue.Drain(11.99f);
    EXPECT_EQ(log.size(), 3u);
    queue.Drain(12.f);
    EXPECT_EQ(log.back(), "late");
    EXPECT_EQ(queue.PendingDelayed(), 0u);
}

TEST(AdsQueue, ImmediateItemsOfADrainRunBeforeItsDueDelayedOnes) {
    MainThreadQueue queue;
    std::vector<std::string> log;
    // Queued first and due in the same drain as the immediate item, yet it has to run second.
    queue.Queue(Record(log, "delayed"), {}, 1);
    queue.Queue(Record(log, "immediate"), {});
    queue.Drain(1);
    EXPECT_EQ(log, (std::vector<std::string>{"immediate", "delayed"}));
}

TEST(AdsQueue, WorkQueuedByARunningItemWaitsForALaterDrain) {
    MainThreadQueue queue;
    std::vector<std::string> log;
    queue.Queue(
        [&](const std::any&) {
            log.push_back("first");
            // Queues from inside a running item. A drain that held the list's lock while running
            // items would block here, and one that also ran new items could be kept going forever
            // by an item that requeues itself.
            queue.Queue(Record(log, "queued by first"), {});
        },
        {});
    queue.Drain(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    queue.Drain(0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "queued by first"}));
}

TEST(AdsQueue, AFailingItemIsReportedInOneLineAndTheRestOfItsBatchRuns) {
    MainThreadQueue queue;
    std::vector<std::string> log;
    engine::LogCapture capture;
    queue.Queue(Record(log, "before"), {});
    queue.Queue([](const std::any&) { throw std::runtime_error("broken reward"); }, {});
    queue.Queue([](const std::any& p) { (void)std::any_cast<int>(p); }, {});  // bad argument
    queue.Queue(Record(log, "after"), {});
    // An int is not a std::exception, so the drain has to catch everything. Being delayed, it also
    // covers the second list.
    queue.Queue([](const std::any&) { throw 7; }, {}, 1);
    queue.Queue(Record(log, "delayed after"), {}, 1);
    queue.Drain(1);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after", "delayed after"}));
    // One line for each failure: the runtime_error, the any_cast on an empty argument and the
    // thrown 7.
    EXPECT_EQ(capture.LineCount(), 3);
    EXPECT_EQ(capture.Count("broken reward"), 1);
}

TEST(AdsQueue, ADrainWithNothingQueuedOrNothingDueTakesNoLock) {
    CountedQueue queue;
    int ran = 0;
    // The counter is static and may hold locks from other tests.
    CountingMutex::locks = 0;
    for (int frame = 0; frame < 100; ++frame) queue.Drain(frame * 0.1f);
    EXPECT_EQ(CountingMutex::locks, 0) << "idle frames";

    queue.Queue([&](const std::any&) { ++ran; }, {});
    EXPECT_EQ(CountingMutex::locks, 1) << "queueing takes its list's lock";
    queue.Drain(10);
    EXPECT_EQ(CountingMutex::locks, 2) << "a drain with immediate work takes that lock once";
    // The list is empty again, so the drain has to notice that without taking the lock.
    queue.Drain(10);
    EXPECT_EQ(CountingMutex::locks, 2);

    // The delay counts from the time of the last drain, 10.
    queue.Queue([&](const std::any&) { ++ran; }, {}, 5);  // due at 15
    int afterQueue = CountingMutex::locks;
    // Ten drains, from 10 to 14.5, with an item waiting but not due.
    for (float now = 10; now < 14.9f; now += 0.5f) queue.Drain(now);
    EXPECT_EQ(CountingMutex::locks, afterQueue) << "nothing due yet";
    queue.Drain(15);
    EXPECT_EQ(CountingMutex::locks, afterQueue + 1);
    EXPECT_EQ(ran, 2);
}

// Several threads queue immediate and delayed items while the main thread drains frame after
// frame: every item runs once, on the main thread, and each thread's items run in the order it
// queued them within each list. Run it under ThreadSanitizer (tools/sanitize thread).
TEST(AdsQueue, ItemsFromManyThreadsRunOnceOnTheMainThreadInOrder) {
    constexpr int kThreads = 6;
    constexpr int kItems = 1500;
    BasicMainThreadQueue<CountingMutex> queue;
    const std::thread::id main = std::this_thread::get_id();
    struct Seen {
        std::vector<int> immediate, delayed;
    };
    std::map<int, Seen> seen;  // by producer; touched only by the main thread
    int offMain = 0;
    std::atomic<int> started{0};
    std::atomic<bool> go{false};

    std::vector<std::thread> producers;
    for (int p = 0; p < kThreads; ++p)
        producers.emplace_back([&, p] {
            // Each producer reports in and then waits for the common start, so that their queueing
            // overlaps.
            started.fetch_add(1);
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kItems; ++i) {
                // Every third item is delayed: 500 of each producer's 1500, leaving 1000
                // immediate.
                bool delayed = i % 3 == 0;
                queue.Queue(
                    [&, p, i, delayed](const std::any&) {
                        if (std::this_thread::get_id() != main) ++offMain;
                        (delayed ? seen[p].delayed : seen[p].immediate).push_back(i);
                    },
                    {}, delayed ? 0.05f : 0.f);
                if (i % 64 == 0) std::this_thread::yield();
            }
        });
    while (started.load() < kThreads) std::this_thread::yield();
    go = true;
    float now = 0;
    // Reads the map without a lock, which holds because both this and the items run on the main
    // thread.
    auto drained = [&] {
        size_t total = 0;
        for (auto& [p, s] : seen) total += s.immediate.size() + s.delayed.size();
        return total == static_cast<size_t>(kThreads) * kItems;
    };
    // The frame limit lets the test fail instead of hanging if an item is lost.
    for (int frame = 0; frame < 200000 && !drained(); ++frame) {
        now += 1.f / 60;
        queue.Drain(now);
        if (frame % 8 == 0) std::this_thread::yield();
    }
    for (auto& t : producers) t.join();
    // Ten more frames cover about 0.17 s, past the 0.05 s delay, so an item run twice would still
    // turn up before the comparison.
    for (int extra = 0; extra < 10; ++extra) queue.Drain(now += 1.f / 60);

    EXPECT_EQ(offMain, 0);
    for (int p = 0; p < kThreads; ++p) {
        const Seen& s = seen[p];
        std::vector<int> expectImmediate, expectDelayed;
        for (int i = 0; i < kItems; ++i)
            (i % 3 == 0 ? expectDelayed : expectImmediate).push_back(i);
        // Equal vectors rule out lost, repeated and reordered items at once. Order is compared
        // within each list only, since delayed items run later than immediate ones queued after
        // them.
        EXPECT_EQ(s.immediate, expectImmediate) << "producer " << p;
        EXPECT_EQ(s.delayed, expectDelayed) << "producer " << p;
    }
}

}  // namespace
