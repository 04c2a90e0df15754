// The whole game headless, as the bot, the soak and the economy tools run it: frames of the
// real "Main" scene, timed one by one on one core, each side of a comparison in the same run.
//   taskset -c 3 build/bench/benchmarks --benchmark_filter=Clinic
// CRITTER_ALLOC_TRACE=1 prints the call stack of every allocation of a few serving frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ClinicSession.h"

using testsupport::ClinicSession;

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kBlockFrames = 60;

// What a stretch of frames cost: the median of its one-second blocks (other work on a shared
// machine lands in a few blocks, not in the median), and its allocations.
struct FrameFigures {
    double frameUs = 0;
    double allocationsPerFrame = 0;  // every frame, those where a pool grew included
    int maxAllocationsInAFrame = 0;  // in a steady frame (see ClinicSession::PoolGrowthMark)
    double customers = 0;
};

FrameFigures TimeFrames(ClinicSession& session, int blocks) {
    std::vector<double> blockUs;
    std::uint64_t allocations = 0;
    int worst = 0;  // in a steady frame: no pool grew in it or in the frame before
    bool grewBefore = false;
    std::int64_t customers = 0;
    for (int b = 0; b < blocks; ++b) {
        double us = 0;
        for (int f = 0; f < kBlockFrames; ++f) {
            std::size_t mark = ClinicSession::PoolGrowthMark();
            session.Script();
            testsupport::AllocationScope counted;
            auto start = std::chrono::steady_clock::now();
            session.Frame();
            us +=
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
            allocations += counted.Allocations();
            bool grew = ClinicSession::PoolGrowthMark() != mark;
            if (!grew && !grewBefore)
                worst = std::max(worst, static_cast<int>(counted.Allocations()));
            grewBefore = grew;
        }
        blockUs.push_back(us / kBlockFrames);
        customers += session.Customers();
    }
    std::sort(blockUs.begin(), blockUs.end());
    FrameFigures figures;
    figures.frameUs = blockUs[blockUs.size() / 2];
    figures.allocationsPerFrame =
        static_cast<double>(allocations) / static_cast<double>(blocks * kBlockFrames);
    figures.maxAllocationsInAFrame = worst;
    figures.customers = static_cast<double>(customers) / blocks;
    return figures;
}

// With CRITTER_ALLOC_TRACE set, the call stacks of what a few frames allocate, on stderr.
void TraceAllocations(ClinicSession& session) {
    if (!std::getenv("CRITTER_ALLOC_TRACE")) return;
    for (int f = 0; f < 120; ++f) {
        session.Script();
        testsupport::AllocationCounter::SetTracing(true);
        session.Frame();
        testsupport::AllocationCounter::SetTracing(false);
    }
}

// The serving clinic against a first launch, one after the other in the same process: the
// figures to compare are the ratio and the multiples of real time.
void BM_ClinicServingAgainstFresh(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    FrameFigures fresh, serving;
    for (auto _ : state) {
        {
            ClinicSession session(ClinicSession::Fresh());
            if (!session.Ok()) {
                state.SkipWithError(session.Error().c_str());
                return;
            }
            session.Play(10);
            fresh = TimeFrames(session, blocks);
        }
        ClinicSession session(ClinicSession::Serving());
        if (!session.Ok()) {
            state.SkipWithError(session.Error().c_str());
            return;
        }
        // Every bed taken, customers paying and replaced, and the busiest moments (the largest
        // pools) behind.
        session.Play(120);
        serving = TimeFrames(session, blocks);
        state.SetIterationTime(serving.frameUs * 1e-6);
        state.counters["served"] = session.Served();
        state.counters["gold_collected"] = GameManager::Instance()->GoldCoinNum();
        TraceAllocations(session);
    }
    state.counters["fresh_us"] = fresh.frameUs;
    state.counters["serving_us"] = serving.frameUs;
    state.counters["fresh_x_realtime"] = kFrameSeconds / (fresh.frameUs * 1e-6);
    state.counters["serving_x_realtime"] = kFrameSeconds / (serving.frameUs * 1e-6);
    state.counters["serving_per_fresh"] = serving.frameUs / fresh.frameUs;
    state.counters["serving_allocs_per_frame"] = serving.allocationsPerFrame;
    state.counters["serving_allocs_max"] = serving.maxAllocationsInAFrame;
    state.counters["fresh_allocs_per_frame"] = fresh.allocationsPerFrame;
    state.counters["fresh_allocs_max"] = fresh.maxAllocationsInAFrame;
    state.counters["customers"] = serving.customers;
}
BENCHMARK(BM_ClinicServingAgainstFresh)
    ->ArgName("seconds")
    ->Arg(60)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Frames of the serving clinic alone, for profiling: callgrind's
// --toggle-collect='testsupport::ClinicSession::Frame()' sees the game's work only.
void BM_ClinicServingFrame(benchmark::State& state) {
    ClinicSession session(ClinicSession::Serving());
    if (!session.Ok()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    session.Play(30);
    for (auto _ : state) {
        session.Script();
        auto start = std::chrono::steady_clock::now();
        session.Frame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
// A fixed number of frames, so instruction counts compare run against run.
BENCHMARK(BM_ClinicServingFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Frame time against the number of customers in play: the serving clinic with its queues kept
// full up to 12, 25, 50, 100 and 200 customers (beds served every 20 s, so most of them stand
// in the queues). Cost linear in customers shows as at most about 2x per doubling.
void BM_ClinicCustomersSweep(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    const int crowds[] = {12, 25, 50, 100, 200};
    std::vector<FrameFigures> figures;
    for (auto _ : state) {
        figures.clear();
        for (int crowd : crowds) {
            ClinicSession::Options options = ClinicSession::Serving();
            options.crowd = crowd;
            options.serviceSeconds = 20;
            ClinicSession session(options);
            if (!session.Ok()) {
                state.SkipWithError(session.Error().c_str());
                return;
            }
            session.Play(40);  // the crowd has walked in
            figures.push_back(TimeFrames(session, blocks));
        }
        state.SetIterationTime(figures.back().frameUs * 1e-6);
    }
    double worst = 0;
    for (size_t i = 0; i < figures.size(); ++i) {
        std::string n = std::to_string(crowds[i]);
        state.counters["us_" + n] = figures[i].frameUs;
        state.counters["customers_" + n] = figures[i].customers;
        if (i == 0) continue;
        double ratio = figures[i].frameUs / figures[i - 1].frameUs;
        state.counters["x_to_" + n] = ratio;
        worst = std::max(worst, ratio);
    }
    state.counters["worst_doubling"] = worst;
}
BENCHMARK(BM_ClinicCustomersSweep)
    ->ArgName("seconds")
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
