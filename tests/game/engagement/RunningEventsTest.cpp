/*
 * Checks that the two queries of RunningEvents answer from the current source of events and say no
 * without one. FakeEvents is that source for as long as it lives, and its flags are read at each
 * query.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/engagement/RunningEvents.h"
#include "tests/game/engagement/FakeEvents.h"

namespace {

TEST(RunningEvents, NoEventRunsUntilTheRandomEventsReportOne) {
    EXPECT_FALSE(RunningEvents::SpeedUp());
    EXPECT_FALSE(RunningEvents::DoubleIncome());
    {
        FakeEvents events;
        EXPECT_FALSE(RunningEvents::SpeedUp());
        events.speedUp = true;
        EXPECT_TRUE(RunningEvents::SpeedUp());
        EXPECT_FALSE(RunningEvents::DoubleIncome());
        events.doubleIncome = true;
        events.speedUp = false;
        EXPECT_FALSE(RunningEvents::SpeedUp());
        EXPECT_TRUE(RunningEvents::DoubleIncome());
    }
    EXPECT_FALSE(RunningEvents::DoubleIncome()) << "gone with its source";
}

// The later source takes over, so the end of the older one must not clear it.
TEST(RunningEvents, AnOlderSourceGoingAwayLeavesTheNewerOne) {
    auto older = std::make_unique<FakeEvents>();
    FakeEvents newer;
    newer.speedUp = true;
    older.reset();
    EXPECT_TRUE(RunningEvents::SpeedUp());
}

}  // namespace
