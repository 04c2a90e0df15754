/*
 * Runs the navigation component inside a live scene and checks that it moves its object's
 * transform. The scene callback installs a navigation world with a walled floor and creates the
 * walker; tests then give orders to the component and advance whole frames. The durations rely on
 * the component's default speed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"

using namespace engine;

namespace {

class NavMeshAgentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        manager.RegisterScene("Main", [](Scene& s) {
            NavMeshGeometry geometry;
            geometry.floors.push_back({{0, 0, 0}, 20, 20});
            // The wall spans x from -6 to 6 on a floor reaching from -10 to 10, so 4 m stay open
            // at either end.
            geometry.boxes.push_back({{0, 0, 0}, 12, 0.5f, 0});  // a wall across the middle
            NavigationWorld::Install(s).BuildMesh(geometry);
            GameObject* walker = s.CreateObject("Walker");
            walker->transform->SetPosition({0, 0, -5});
            walker->AddComponent<NavMeshAgent>();
        });
        scene = manager.LoadScene("Main");
        agent = scene->Find("Walker")->GetComponent<NavMeshAgent>();
    }
    void Run(float seconds) {
        // The durations used here give whole frame counts, such as 30 for 0.5 s, so the cast drops
        // nothing.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) manager.Frame(1.f / 60);
    }
    SceneManager manager;
    Scene* scene = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, WalksItsObjectAroundTheWallAndArrives) {
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_FALSE(agent->ReachedDestination());
    Run(1);
    EXPECT_FALSE(agent->ReachedDestination());
    Vector3 mid = agent->transform->Position();
    // Start and goal both have x = 0, so a straight walk would never leave that line.
    EXPECT_GT(std::fabs(mid.x), 0.5f) << "it goes round the wall, not through it";
    Run(5);
    EXPECT_TRUE(agent->ReachedDestination());
    EXPECT_NEAR(Vector3::Distance(agent->transform->Position(), {0, 0, 5}), 0, 0.1f);
}

TEST_F(NavMeshAgentTest, SwitchedOffItStaysWhereItIsPut) {
    agent->SetDestination({0, 0, 5});
    agent->SetEnabled(false);
    // While disabled, the component must not write its own position over this one, even though it
    // was given a destination.
    agent->transform->SetPosition({8, 0, -8});
    Run(2);
    EXPECT_EQ(agent->transform->Position(), (Vector3{8, 0, -8}));
    agent->SetEnabled(true);
    // The new target is 6 m straight ahead of where the object was put, on the near side of the
    // wall.
    agent->SetDestination({8, 0, -2});
    Run(2);
    EXPECT_TRUE(agent->ReachedDestination());
    EXPECT_NEAR(agent->transform->Position().z, -2, 0.1f);
}

TEST_F(NavMeshAgentTest, StopHoldsAndResumeContinues) {
    agent->SetDestination({-8, 0, -5});
    Run(0.5f);
    agent->SetStopped(true);
    Vector3 held = agent->transform->Position();
    Run(1);
    EXPECT_EQ(agent->transform->Position(), held);
    agent->SetStopped(false);
    // The 8 m have to be covered in 2.5 s of walking in total; the second spent stopped adds
    // nothing.
    Run(2);
    EXPECT_TRUE(agent->ReachedDestination());
}

}  // namespace
