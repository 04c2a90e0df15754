/*
 * Drives a NavAgent by hand, tick by tick, over small meshes and checks where it stands, how it
 * turns and when it counts as arrived. The usual order is to build a mesh, hand it to the agent,
 * warp to a start and set a destination, which plans the path at once; ticks then walk it. Most
 * cases run along the x axis from x = -4, so a tick count equals the metres walked. The last test
 * does without a built mesh and checks what the agent answers then.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/NavTestHelpers.h"

using engine::NavAgent;
using engine::NavMesh;
using engine::NavMeshGeometry;
using engine::NavMeshSettings;
using engine::Vector3;
using namespace navtest;

namespace {

// A 20 x 10 floor; agents walk 1 m per half-second tick.
class NavAgentTest : public testing::Test {
  protected:
    static constexpr float kDt = 0.5f;

    void SetUp() override {
        ASSERT_TRUE(mesh_.Build(Floor(20, 10)));
        agent_.SetMesh(&mesh_);
        agent_.speed = 2;
        agent_.Warp({-4, 0, 0});
    }

    // Ticks until the agent arrives; returns the number of ticks, or -1 after `limit`.
    int TicksToArrive(int limit = 1000) {
        // Arrival is looked at after the tick, so the result includes the arriving tick, and an
        // agent already there still gives 1.
        for (int tick = 1; tick <= limit; ++tick) {
            agent_.Tick(kDt);
            if (agent_.ReachedDestination()) return tick;
        }
        return -1;
    }

    // Declared before agent_, so it is destroyed after the agent that was handed its address.
    NavMesh mesh_;
    NavAgent agent_;
};

// One walk along x. With 7.4 m to go and a stopping distance of 0.5, six ticks leave 1.4 m and the
// seventh leaves 0.4, which fits, so the agent arrives there with 0.4 m unwalked.
struct ArrivalCase {
    float distance;
    float stoppingDistance;
    int arrivalTick;
    float remainingAtArrival;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.distance << " m, stopping at " << c.stoppingDistance;
}

// Adds only the parameter interface, because TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class NavAgentArrivalTest : public NavAgentTest, public testing::WithParamInterface<ArrivalCase> {};

TEST_P(NavAgentArrivalTest, ArrivalQueriesTurnTrueOnTheTickTheRestFitsTheStoppingDistance) {
    const ArrivalCase& c = GetParam();
    agent_.stoppingDistance = c.stoppingDistance;
    ASSERT_TRUE(agent_.SetDestination({-4 + c.distance, 0, 0}));
    EXPECT_FALSE(agent_.PathPending()) << "searches are synchronous";
    EXPECT_TRUE(agent_.HasPath());
    EXPECT_NEAR(agent_.RemainingDistance(), c.distance, 1e-4f);

    // Covers the full-speed ticks before arrival. The arriving tick is kept out of the speed check
    // because it may be shorter: in the 7.6 m case it has only 0.6 m left to walk.
    for (int tick = 1; tick < c.arrivalTick; ++tick) {
        EXPECT_FALSE(agent_.ReachedDestination()) << "tick " << tick;
        EXPECT_FALSE(agent_.ReachedEndOfPath()) << "tick " << tick;
        agent_.Tick(kDt);
        EXPECT_NEAR(agent_.Velocity().Magnitude(), agent_.speed, 1e-4f);
    }
    EXPECT_FALSE(agent_.ReachedDestination());
    agent_.Tick(kDt);
    EXPECT_TRUE(agent_.ReachedDestination());
    EXPECT_TRUE(agent_.ReachedEndOfPath());
    EXPECT_TRUE(agent_.HasPath());
    EXPECT_NEAR(agent_.RemainingDistance(), c.remainingAtArrival, 1e-4f);

    // An arrived agent stays put.
    const Vector3 arrived = agent_.Position();
    // Matters most in the 7.4 m case, where path is left over and the agent must not creep along
    // it.
    agent_.Tick(kDt);
    EXPECT_EQ(agent_.Position(), arrived);
    EXPECT_FALSE(agent_.IsMoving());
}

INSTANTIATE_TEST_SUITE_P(StoppingDistance, NavAgentArrivalTest,
                         testing::Values(ArrivalCase{8, 0.05f, 8, 0},      // lands on the end
                                         ArrivalCase{7.6f, 0.5f, 8, 0},    // 0.6 short: not yet
                                         ArrivalCase{7.4f, 0.5f, 7, 0.4f}  // 0.4 short: arrived
                                         ));

TEST_F(NavAgentTest, ATickNeverOvershootsTheEnd) {
    ASSERT_TRUE(agent_.SetDestination({3, 0, 2}));
    // 100 s at 2 m/s would be 200 m, while the path is only about 7.3 m long, so the step has to
    // be cut at the end.
    agent_.Tick(100);
    EXPECT_EQ(agent_.Position(), agent_.Destination());
    EXPECT_EQ(agent_.RemainingDistance(), 0);
    EXPECT_TRUE(agent_.ReachedDestination());
}

TEST_F(NavAgentTest, WalksAroundAWallAndArrives) {
    NavMeshGeometry g = Floor(20, 10);
    g.boxes.push_back({{0, 0, 0}, 0.4f, 8, 0});  // leaves a gap only near z = +-5
    NavMesh walled;
    ASSERT_TRUE(walled.Build(g));
    agent_.SetMesh(&walled);
    agent_.Warp({-3, 0, 0});
    ASSERT_TRUE(agent_.SetDestination({3, 0, 0}));
    const float length = agent_.RemainingDistance();
    // The wall reaches z = +-4, so a way round its end is at least 2 * hypot(3, 4) = 10 m, against
    // 6 m straight through.
    EXPECT_GT(length, 6 + 1);

    int ticks = 0;
    while (!agent_.ReachedDestination() && ticks < 1000) {
        agent_.Tick(kDt);
        ++ticks;
        EXPECT_GT(ObstacleDistance(g, agent_.Position()), 0.5f * kRadius);
    }
    // The agent arrives on the first tick whose remainder fits the stopping distance, at 1 m a
    // tick. For a 10.3 m path and a stop of 0.1, ten ticks leave 0.3 and the eleventh arrives:
    // ceil(10.2) = 11.
    EXPECT_EQ(ticks, static_cast<int>(std::ceil((length - agent_.stoppingDistance) / 1.0f)));
    EXPECT_LT(FlatDistance(agent_.Position(), {3, 0, 0}), agent_.stoppingDistance + 1e-4f);
}

TEST_F(NavAgentTest, OffMeshDestinationIsTakenToTheNearestPointOnTheMesh) {
    ASSERT_TRUE(agent_.SetDestination({15, 0, 1}));
    // The floor ends at x = 10 and the mesh a radius inside it. Only x is pulled in, as z = 1 is
    // well within the floor.
    EXPECT_NEAR(agent_.Destination().x, 10 - kRadius, kCell);
    EXPECT_NEAR(agent_.Destination().z, 1, 1e-3f);
    ASSERT_GT(TicksToArrive(), 0);
    EXPECT_LT(FlatDistance(agent_.Position(), agent_.Destination()), agent_.stoppingDistance);
}

TEST_F(NavAgentTest, StoppedAgentKeepsItsPathAndResumesIt) {
    ASSERT_TRUE(agent_.SetDestination({4, 0, 0}));  // 8 ticks of walking
    for (int i = 0; i < 3; ++i) agent_.Tick(kDt);
    agent_.Stop();
    const Vector3 stoppedAt = agent_.Position();
    for (int i = 0; i < 5; ++i) agent_.Tick(kDt);
    EXPECT_TRUE(agent_.IsStopped());
    EXPECT_EQ(agent_.Position(), stoppedAt);
    EXPECT_FALSE(agent_.IsMoving());
    EXPECT_TRUE(agent_.HasPath());
    EXPECT_FALSE(agent_.ReachedDestination());

    agent_.Resume();
    // Three of the eight metres were walked before the stop, and the five ticks spent stopped must
    // not count.
    EXPECT_EQ(TicksToArrive(), 5);
    EXPECT_EQ(agent_.Position(), Vector3(4, 0, 0));
}

TEST_F(NavAgentTest, NewDestinationDoesNotResumeAStoppedAgent) {
    agent_.Stop();
    // Planning works while stopped; only the walking waits for Resume, after which one tick covers
    // the first metre.
    ASSERT_TRUE(agent_.SetDestination({4, 0, 0}));
    agent_.Tick(kDt);
    EXPECT_EQ(agent_.Position(), Vector3(-4, 0, 0));
    agent_.Resume();
    agent_.Tick(kDt);
    EXPECT_EQ(agent_.Position(), Vector3(-3, 0, 0));
}

TEST_F(NavAgentTest, WarpPlansAgainTowardTheSameDestination) {
    ASSERT_TRUE(agent_.SetDestination({4, 0, 0}));
    agent_.Tick(kDt);
    agent_.Warp({0, 0, 3});
    EXPECT_EQ(agent_.Position(), Vector3(0, 0, 3));
    EXPECT_EQ(agent_.Destination(), Vector3(4, 0, 0));
    // From (0, 0, 3) to (4, 0, 0) is a 3-4-5 triangle, so 5 m and five ticks remain, whatever was
    // walked before the warp.
    EXPECT_NEAR(agent_.RemainingDistance(), 5, 1e-4f);
    EXPECT_EQ(TicksToArrive(), 5);
}

TEST_F(NavAgentTest, ResetPathLeavesTheAgentArrivedWhereItStands) {
    ASSERT_TRUE(agent_.SetDestination({4, 0, 0}));
    agent_.Tick(kDt);
    // Dropping the path also drops the goal: the destination becomes the agent's own position, x =
    // -3 after one tick.
    agent_.ResetPath();
    EXPECT_FALSE(agent_.HasPath());
    EXPECT_TRUE(agent_.ReachedDestination());
    EXPECT_EQ(agent_.Destination(), agent_.Position());
    agent_.Tick(kDt);
    EXPECT_EQ(agent_.Position(), Vector3(-3, 0, 0));
}

TEST_F(NavAgentTest, SpeedChangesTakeEffectOnTheNextTick) {
    ASSERT_TRUE(agent_.SetDestination({4, 0, 0}));
    agent_.Tick(kDt);
    agent_.speed = 4;
    agent_.Tick(kDt);
    // One metre at the old speed and 4 * 0.5 = 2 metres at the new one: -4 + 1 + 2 = -1.
    EXPECT_EQ(agent_.Position(), Vector3(-1, 0, 0));
}

TEST_F(NavAgentTest, TurnsTowardItsTravelAtTheAngularSpeed) {
    struct Case {
        Vector3 target;
        float angularSpeed;
        float yawAfterOneTick;
        float yawAfterTwoTicks;
        // Whole turns are kept while turning and dropped on reaching the target heading: from 720
        // a 45 degree step gives 765, and the next gives 90, not 810.
        float startYaw = 0;
    };
    const Case cases[] = {
        {{4, 0, 0}, 90, 45, 90},            // +x, a quarter turn right, 45 degrees a tick
        {{-8, 0, 0}, 90, -45, -90},         // -x, the shorter way round
        {{4, 0, 0}, 90, 765, 90, 720},      // two turns round already: still a quarter right
        {{-8, 0, 0}, 90, -405, -90, -360},  // and the other way round
        {{4, 0, 0}, 0, 90, 90},             // no angular speed: faces the travel at once
    };
    for (const Case& c : cases) {
        agent_.Warp({-4, 0, 0});
        agent_.SetFacingYaw(c.startYaw);
        agent_.angularSpeed = c.angularSpeed;
        // The targets lie 4 m or 8 m away, so the agent is still walking after both ticks and its
        // velocity has a direction to compare with.
        ASSERT_TRUE(agent_.SetDestination(c.target));
        agent_.Tick(kDt);
        EXPECT_NEAR(agent_.FacingYaw(), c.yawAfterOneTick, 1e-3f);
        agent_.Tick(kDt);
        EXPECT_NEAR(agent_.FacingYaw(), c.yawAfterTwoTicks, 1e-3f);
        const Vector3 rotated = agent_.Rotation() * Vector3::Forward();
        EXPECT_NEAR(rotated.x, agent_.Facing().x, 1e-4f);
        EXPECT_NEAR(rotated.z, agent_.Facing().z, 1e-4f);
        EXPECT_NEAR(agent_.Facing().x, agent_.Velocity().Normalized().x, 1e-4f);
    }
    // A stopped agent keeps its heading.
    agent_.Stop();
    agent_.Tick(kDt);
    // The last case left the agent facing +x, which is yaw 90.
    EXPECT_NEAR(agent_.FacingYaw(), 90, 1e-3f);
}

TEST(NavAgentWithoutMesh, FailsSafelyAndCountsAsArrived) {
    NavMesh invalid;  // never built
    // The casts give both entries one type, which the braced list needs; nullptr and a NavMesh
    // pointer would not agree.
    for (const NavMesh* mesh :
         {static_cast<const NavMesh*>(nullptr), static_cast<const NavMesh*>(&invalid)}) {
        NavAgent agent(mesh);
        agent.Warp({1, 0, 1});
        engine::LogCapture log;
        EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
        EXPECT_EQ(log.Count("NavAgent: no path"), 1) << log.Text();
        EXPECT_FALSE(agent.HasPath());
        EXPECT_FALSE(agent.PathPending());
        EXPECT_EQ(agent.RemainingDistance(), 0);
        EXPECT_TRUE(agent.ReachedDestination());
        // Unlike ReachedDestination, which holds when there is no path at all, this one needs a
        // path to have an end.
        EXPECT_FALSE(agent.ReachedEndOfPath());
        agent.Tick(0.5f);
        EXPECT_EQ(agent.Position(), Vector3(1, 0, 1));
        EXPECT_EQ(agent.Destination(), agent.Position());
    }
}

}  // namespace
