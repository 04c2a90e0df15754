/*
 * Times a physics world crowded like a busy clinic. The ClinicFloor constructor fills it with
 * static boxes, kinematic agents and one dynamic keeper; Step then steers the movers, advances the
 * world and counts the events it hands out. Each benchmark builds its own floor and runs 100
 * untimed steps first, and agent positions and targets come from one seeded sequence.
 * BM_PhysicsStep times Step itself, while the other two query a world that no longer moves.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::BodyDesc;
using engine::BodyId;
using engine::BodyType;
using engine::ColliderDesc;
using engine::PhysicsEvent;
using engine::PhysicsWorld;
using engine::Vector3;

// A clinic-sized floor: 100 walls and obstacles, 30 trigger volumes (doors, beds, stations,
// plots), 40 walking customers and waiters, and the keeper.
class ClinicFloor {
  public:
    static constexpr int kWalls = 100;
    static constexpr int kTriggers = 30;
    static constexpr int kAgents = 40;
    static constexpr float kSize = 40;

    explicit ClinicFloor(bool agentsHaveSolids) {
        for (int i = 0; i < kWalls; ++i) {
            float x = -kSize / 2 + 2 + (i % 10) * 4;
            float z = -kSize / 2 + 2 + (i / 10) * 4;
            // Centres lie 4 apart from -18 to 18 on both axes. Rows hold ten, so the parity of i
            // is the parity of the column: i = 12 is column 2, row 1, at (-10, -14), and is long
            // in z.
            AddStatic({x, 0, z}, {i % 2 ? 3.f : 0.3f, 2, i % 2 ? 0.3f : 3.f}, false, "Wall");
        }
        for (int i = 0; i < kTriggers; ++i) {
            float x = -kSize / 2 + 4 + (i % 6) * 7;
            float z = -kSize / 2 + 4 + (i / 6) * 8;
            AddStatic({x, 0, z}, {2, 2, 2}, true, "Bed");
        }
        for (int i = 0; i < kAgents; ++i) {
            BodyDesc desc;
            desc.type = BodyType::Kinematic;
            desc.position = RandomPoint();
            BodyId agent = world.CreateBody(desc);
            ColliderDesc trigger;
            trigger.shape = engine::CapsuleShape{0.6f, 2, engine::CapsuleAxis::Y, {}};
            trigger.isTrigger = true;
            trigger.tag = "Customer";
            world.AddCollider(agent, trigger);
            if (agentsHaveSolids) {
                // Copying the trigger keeps its tag, so both colliders of an agent answer to
                // "Customer"; only shape and isTrigger change.
                ColliderDesc solid = trigger;
                solid.shape = engine::CapsuleShape{0.3f, 1, engine::CapsuleAxis::Y, {}};
                solid.isTrigger = false;
                world.AddCollider(agent, solid);
            }
            agents.push_back(agent);
            targets.push_back(RandomPoint());
        }
        BodyDesc keeperDesc;
        keeperDesc.type = BodyType::Dynamic;
        keeper = world.CreateBody(keeperDesc);
        ColliderDesc body;
        body.shape = engine::CapsuleShape{0.4f, 1.8f, engine::CapsuleAxis::Y, {}};
        body.tag = "Player";
        world.AddCollider(keeper, body);
    }

    // One fixed step as the game runs it: steer everyone, step, hand out the events.
    int Step() {
        ++tick;
        // The angle grows 0.01 rad a step, so the keeper circles once in about 628 steps at a
        // constant speed of 9.
        float a = static_cast<float>(tick) * 0.01f;
        world.SetBodyVelocity(keeper, {9 * std::cos(a), 0, 9 * std::sin(a)});
        for (std::size_t i = 0; i < agents.size(); ++i) {
            Vector3 to = targets[i] - world.GetBodyPosition(agents[i]);
            to.y = 0;
            // `to` still points at the old target here, so a newly drawn one steers the agent only
            // from the next step. targets[i] belongs to agents[i], so both lists must grow
            // together.
            if (to.Magnitude() < 0.5f) targets[i] = RandomPoint();
            world.SetBodyVelocity(agents[i], to.Normalized() * 5.f);
        }
        world.Step(PhysicsWorld::kDefaultStep);
        int count = 0;
        world.DispatchEvents([&count](const PhysicsEvent&) { ++count; });
        return count;
    }

    PhysicsWorld world;
    BodyId keeper;

  private:
    void AddStatic(const Vector3& at, const Vector3& size, bool trigger, const char* tag) {
        BodyDesc desc;
        desc.position = at;
        BodyId body = world.CreateBody(desc);
        ColliderDesc c;
        c.shape = engine::BoxShape{size, {}, 0};
        c.isTrigger = trigger;
        c.tag = tag;
        world.AddCollider(body, c);
    }

    // A fixed sequence, so every run walks the same paths.
    Vector3 RandomPoint() {
        auto next = [this] {
            // Dropping the low 8 bits leaves 24, which a float holds exactly, so the quotient is
            // at least 0 and below 1. With kSize 40 the coordinates run from -19 up to 19, one
            // unit inside the edge.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        float x = (next() - 0.5f) * (kSize - 2);
        float z = (next() - 0.5f) * (kSize - 2);
        return {x, 0, z};
    }

    std::uint32_t seed = 12345;
    std::uint64_t tick = 0;
    std::vector<BodyId> agents;
    std::vector<Vector3> targets;
};

void BM_PhysicsStep(benchmark::State& state) {
    ClinicFloor floor(state.range(0) != 0);
    for (int i = 0; i < 100; ++i) floor.Step();  // let everyone spread out first
    std::int64_t events = 0;
    for (auto _ : state) events += floor.Step();
    // Only events from timed steps are summed, so this average leaves out the warm-up.
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep)->ArgName("agentSolids")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PhysicsServingSearch(benchmark::State& state) {
    ClinicFloor floor(true);
    for (int i = 0; i < 100; ++i) floor.Step();
    // Read once, since nothing steps the world in the loop: every iteration repeats the same
    // query.
    Vector3 at = floor.world.GetBodyPosition(floor.keeper);
    for (auto _ : state) {
        auto found = floor.world.OverlapCircle(at, 3);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_PhysicsServingSearch)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRayCast(benchmark::State& state) {
    ClinicFloor floor(true);
    for (int i = 0; i < 100; ++i) floor.Step();
    float a = 0;
    for (auto _ : state) {
        // Turning 0.1 rad each time spreads the rays round the floor, about 63 to a full turn, so
        // the result does not hang on one direction.
        a += 0.1f;
        auto hit = floor.world.RayCast({0, 0, 0}, {std::cos(a), 0, std::sin(a)}, 30,
                                       engine::QueryFilter::Solids());
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_PhysicsRayCast)->Unit(benchmark::kMicrosecond);

}  // namespace
