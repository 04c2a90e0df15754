/*
 * Checks that the system moves each registered agent once per update, and that agents plan over
 * the mesh it built. The fixture builds the floor first, since planning needs it, then sends two
 * agents along parallel lines from x -4 to 4. The last test builds its own system, whose mesh
 * fails to build.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/navigation/NavTestHelpers.h"

using engine::NavAgent;
using engine::NavigationSystem;
using engine::NavMeshGeometry;
using engine::Vector3;

namespace {

class NavigationSystemTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(system_.BuildMesh(navtest::Floor(20, 10)));
        for (int i = 0; i < 2; ++i) {
            agents_[i].speed = 2;
            system_.Add(agents_[i]);
            agents_[i].Warp({-4, 0, float(i)});
            ASSERT_TRUE(agents_[i].SetDestination({4, 0, float(i)}));
        }
    }

    NavigationSystem system_;
    NavAgent agents_[2];
};

TEST_F(NavigationSystemTest, UpdateMovesEveryRegisteredAgentOnce) {
    system_.Add(agents_[0]);  // a second Add changes nothing
    EXPECT_EQ(system_.AgentCount(), 2u);
    system_.Update(0.5f);
    // Speed 2 for 0.5 is one unit, so x goes from -4 to -3; an agent registered twice and moved
    // twice would stand at -2.
    EXPECT_EQ(agents_[0].Position(), Vector3(-3, 0, 0));
    EXPECT_EQ(agents_[1].Position(), Vector3(-3, 0, 1));
}

TEST_F(NavigationSystemTest, RemovedAgentsAreNotMovedButCanStillPlan) {
    system_.Remove(agents_[1]);
    EXPECT_FALSE(system_.Contains(agents_[1]));
    system_.Update(0.5f);
    EXPECT_EQ(agents_[0].Position(), Vector3(-3, 0, 0));
    EXPECT_EQ(agents_[1].Position(), Vector3(-4, 0, 1));
    EXPECT_TRUE(agents_[1].SetDestination({0, 0, 0}));
}

TEST(NavigationSystem, FailedBuildLeavesAgentsWithoutPaths) {
    NavigationSystem system;
    engine::LogCapture log;
    EXPECT_FALSE(system.BuildMesh(NavMeshGeometry{}));
    NavAgent agent;
    system.Add(agent);
    // With no mesh built there is no path, so the update below must leave the agent at the origin.
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    system.Update(0.5f);
    EXPECT_EQ(agent.Position(), Vector3::Zero());
}

}  // namespace
