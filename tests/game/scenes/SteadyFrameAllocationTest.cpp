// Steady play allocates nothing: frames of the real "Main" scene, counted one by one.
//
// A frame that adds a member to an object pool (a customer of an animal that never had so many
// in play at once, a coin more than the table ever held, a tween block more than play ever
// needed at once) builds something and may allocate, and so may the frame after it, in which
// the new objects start; such frames grow rarer as play goes on. Every other frame must
// allocate nothing at all. CRITTER_ALLOC_TRACE=1 writes the call stack of every allocation to
// stderr, each frame's after it (see tests/support/AllocationCounter.h to read them).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <string>

#include "tests/support/AllocationCounter.h"
#include "tests/support/ClinicSession.h"

using testsupport::ClinicSession;

namespace {

// Two minutes: by then the clinic has had its busiest moments, and its pools and lists their
// largest sizes.
constexpr float kWarmUpSeconds = 120;
constexpr int kCountedFrames = 60 * 60;

struct Case {
    const char* name;
    ClinicSession::Options options;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SteadyFrame : public ::testing::TestWithParam<Case> {};

TEST_P(SteadyFrame, AllocatesNothingUnlessAPoolGrows) {
    ClinicSession session(GetParam().options);
    ASSERT_TRUE(session.Ok()) << session.Error();
    session.Play(kWarmUpSeconds);

    const bool tracing = std::getenv("CRITTER_ALLOC_TRACE") != nullptr;
    int counted = 0, allocating = 0, firstAllocating = -1;
    std::uint64_t worst = 0;
    bool grewBefore = false;
    for (int frame = 0; frame < kCountedFrames; ++frame) {
        // A member the script's own serving added is set up in the frame that follows.
        size_t mark = ClinicSession::PoolGrowthMark();
        session.Script();
        testsupport::AllocationScope scope;
        if (tracing) testsupport::AllocationCounter::SetTracing(true);
        session.Frame();
        testsupport::AllocationCounter::SetTracing(false);
        std::uint64_t made = scope.Allocations();
        bool grew = ClinicSession::PoolGrowthMark() != mark;
        bool starting = grewBefore;
        grewBefore = grew;
        if (grew || starting) {
            if (tracing && made) std::cerr << "frame " << frame << ": a pool grew\n";
            continue;
        }
        if (tracing && made) std::cerr << "frame " << frame << ": steady, " << made << "\n";
        ++counted;
        if (made == 0) continue;
        ++allocating;
        worst = std::max(worst, made);
        if (firstAllocating < 0) firstAllocating = frame;
    }
    EXPECT_EQ(allocating, 0) << allocating << " steady frames allocated, the first one frame "
                             << firstAllocating << " after the warm-up, at most " << worst
                             << " allocations (CRITTER_ALLOC_TRACE=1 shows where)";
    // Pools stop growing: nearly every frame of the minute is a steady one.
    EXPECT_GE(counted, kCountedFrames * 95 / 100);
}

ClinicSession::Options Idle() {
    ClinicSession::Options options = ClinicSession::Staffed();
    options.collect = false;
    return options;
}

INSTANTIATE_TEST_SUITE_P(Clinic, SteadyFrame,
                         ::testing::Values(Case{"Serving", ClinicSession::Serving()},
                                           Case{"Staffed", ClinicSession::Staffed()},
                                           Case{"WaitersOnlyNoCollecting", Idle()},
                                           Case{"FirstLaunch", ClinicSession::Fresh()}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
