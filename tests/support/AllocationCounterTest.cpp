/*
 * Checks the allocation counter against code whose number of allocations is known: single forms of
 * new, containers with and without spare room, and work on a second thread. Each test opens a
 * scope after its set-up and compares what the scope saw.
 */
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using testsupport::AllocationScope;

namespace {

// The four are the int, the array, the nothrow long and the over-aligned struct, which goes
// through the aligned operator new. Deleting one does not lower the count.
TEST(AllocationCounter, CountsEveryFormOfNewOnThisThread) {
    AllocationScope scope;
    auto one = std::make_unique<int>(1);
    auto many = std::make_unique<int[]>(100);
    auto* quiet = new (std::nothrow) long(2);
    struct alignas(64) Wide {
        char bytes[64];
    };
    auto wide = std::make_unique<Wide>();
    delete quiet;
    EXPECT_EQ(scope.Allocations(), 4u);
    EXPECT_GE(scope.Bytes(), sizeof(int) + 100 * sizeof(int) + sizeof(long) + sizeof(Wide));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.get()) % 64, 0u);
}

TEST(AllocationCounter, SeesWhatContainersDoAndWhatTheyAvoid) {
    std::vector<int> kept;
    kept.reserve(64);
    std::string shortText;
    {
        AllocationScope scope;
        for (int i = 0; i < 64; ++i) kept.push_back(i);
        shortText = "short";  // fits in the string itself
        EXPECT_EQ(scope.Allocations(), 0u);
    }
    AllocationScope scope;
    kept.push_back(64);  // past the reserved room: one new block
    std::string longText(100, 'x');
    EXPECT_EQ(scope.Allocations(), 2u);
}

TEST(AllocationCounter, LeavesOtherThreadsOut) {
    AllocationScope scope;
    std::uint64_t theirs = 0;
    // The thread's own start-up may allocate on this side; count from after it.
    std::thread worker;
    std::uint64_t beforeWork = 0;
    {
        worker = std::thread([&theirs] {
            AllocationScope inWorker;
            std::vector<std::unique_ptr<int>> many;
            for (int i = 0; i < 10; ++i) many.push_back(std::make_unique<int>(i));
            theirs = inWorker.Allocations();
        });
        // Read once the thread constructor has returned, so what it allocated on this side is
        // already included; from here to the end of join() the figure must stand still.
        beforeWork = scope.Allocations();
        worker.join();
    }
    // Ten ints, plus whatever blocks the vector takes as it grows, hence a lower bound.
    EXPECT_GE(theirs, 10u);
    EXPECT_EQ(scope.Allocations(), beforeWork);
}

}  // namespace
