#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationSystem.h"

using engine::NavAgent;
using engine::NavigationSystem;
using engine::NavMeshGeometry;
using engine::Vector3;

namespace {

// A clinic-sized floor: two 16 x 24 shops side by side behind a 4 m entrance strip, a wall
// between them with a door at the front, and the furniture of both shops.
NavMeshGeometry ClinicLayout() {
    NavMeshGeometry g;
    g.floors.push_back({{8, 0, 12}, 16, 24});
    g.floors.push_back({{24, 0, 12}, 16, 24});
    g.floors.push_back({{16, 0, -2}, 32, 4});
    g.boxes.push_back({{16, 0, 14}, 0.3f, 20, 0});  // the dividing wall, door at z 0..4
    for (int shop = 0; shop < 2; ++shop) {
        const float x0 = shop * 16.0f;
        for (int i = 0; i < 6; ++i) {
            g.boxes.push_back({{x0 + 2 + i * 2.3f, 0, 21.5f}, 1, 2, 0});  // beds along the back
        }
        g.boxes.push_back({{x0 + 3, 0, 6}, 3, 1, 0});         // service desk
        g.boxes.push_back({{x0 + 12, 0, 8}, 1.5f, 1.5f, 0});  // two stations
        g.boxes.push_back({{x0 + 12, 0, 12}, 1.5f, 1.5f, 45});
        g.boxes.push_back({{x0 + 6, 0, 2}, 1.2f, 0.8f, 0});  // money table
        for (int i = 0; i < 3; ++i) {
            g.boxes.push_back({{x0 + 4 + i * 3.5f, 0, 15}, 2, 0.6f, 30});  // benches
        }
        for (int i = 0; i < 4; ++i) {
            g.circles.push_back({{x0 + 1 + i * 4.5f, 0, 0.6f}, 0.4f});  // plants
        }
        if (shop == 1) {
            for (int i = 0; i < 6; ++i) {
                g.circles.push_back({{x0 + 3 + (i % 3) * 4, 0, 10 + (i / 3) * 8.0f}, 0.8f});
            }
        }
    }
    return g;
}

// Places agents walk between: waiting spots, bed sides, tills and the door, in both shops.
std::vector<Vector3> Targets() {
    std::vector<Vector3> targets;
    for (int shop = 0; shop < 2; ++shop) {
        const float x0 = shop * 16.0f;
        for (int i = 0; i < 6; ++i) targets.push_back({x0 + 2 + i * 2.3f, 0, 19.8f});
        for (int i = 0; i < 4; ++i) targets.push_back({x0 + 2 + i * 1.2f, 0, 4});
        targets.push_back({x0 + 6, 0, 3.2f});
        targets.push_back({x0 + 14.5f, 0, 8});
    }
    targets.push_back({16, 0, -3});
    return targets;
}

// A fixed sequence, so every run walks the same routes.
struct Lcg {
    std::uint32_t state = 12345;
    std::uint32_t Next() { return state = state * 1664525u + 1013904223u; }
};

void BM_NavMeshBuildClinic(benchmark::State& state) {
    const NavMeshGeometry layout = ClinicLayout();
    NavigationSystem system;
    for (auto _ : state) {
        benchmark::DoNotOptimize(system.BuildMesh(layout));
    }
    state.counters["obstacles"] = double(layout.boxes.size() + layout.circles.size());
    state.counters["polygons"] = double(system.Mesh().Polygons().size());
    state.counters["walkable_m2"] = system.Mesh().WalkableArea();
}
BENCHMARK(BM_NavMeshBuildClinic)->Unit(benchmark::kMillisecond);

void BM_FindPathAcrossClinic(benchmark::State& state) {
    NavigationSystem system;
    system.BuildMesh(ClinicLayout());
    const std::vector<Vector3> targets = Targets();
    Lcg rng;
    for (auto _ : state) {
        const Vector3& a = targets[rng.Next() % targets.size()];
        const Vector3& b = targets[rng.Next() % targets.size()];
        benchmark::DoNotOptimize(system.Mesh().FindPath(a, b));
    }
}
BENCHMARK(BM_FindPathAcrossClinic)->Unit(benchmark::kMicrosecond);

// One frame of navigation with 40 walking agents: the system's update, plus a new destination
// for every agent that arrived, as customers and waiters do.
void BM_NavigationUpdate40Agents(benchmark::State& state) {
    constexpr int kAgents = 40;
    constexpr float kFrame = 1.0f / 60;
    NavigationSystem system;
    system.BuildMesh(ClinicLayout());
    const std::vector<Vector3> targets = Targets();
    Lcg rng;
    std::deque<NavAgent> agents(kAgents);
    for (NavAgent& agent : agents) {
        system.Add(agent);
        agent.Warp(targets[rng.Next() % targets.size()]);
        agent.SetDestination(targets[rng.Next() % targets.size()]);
    }
    std::int64_t replans = 0;
    for (auto _ : state) {
        system.Update(kFrame);
        for (NavAgent& agent : agents) {
            if (agent.ReachedDestination()) {
                agent.SetDestination(targets[rng.Next() % targets.size()]);
                ++replans;
            }
        }
    }
    state.counters["replans_per_frame"] =
        benchmark::Counter(double(replans) / double(state.iterations()));
}
BENCHMARK(BM_NavigationUpdate40Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
