/*
 * Checks how the keeper walks: direction, speed, stopping, obstacles, and the animation, tray and
 * arms that go with its load. Drag holds a finger on the joystick until Release, and the keeper
 * acts on it as the clinic is stepped. The knob's `downType` links the two: the knob sets Down,
 * Move or Up, and the keeper puts it back to Default once it has handled a release. A test
 * therefore has to run a little time after a release before it looks at the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FakeCustomers.h"
#include "KeeperFixture.h"
#include "tests/game/engagement/FakeEvents.h"

namespace keepertest {
namespace {

using engine::Quaternion;

class KeeperWalkTest : public KeeperFixture {
  protected:
    Vector3 Facing() const { return keeper->transform->Forward(); }
};

struct DirectionCase {
    const char* what;
    Vector2 drag;      // screen direction
    Vector3 expected;  // world direction on the floor
};

TEST_F(KeeperWalkTest, AHeldDragTurnsTowardItAndWalksAtNineUnitsASecond) {
    const float s = std::sqrt(0.5f);
    const DirectionCase cases[] = {
        {"screen right is world +x", {1, 0}, {1, 0, 0}},
        {"screen up is world +z", {0, 1}, {0, 0, 1}},
        {"screen left, a half turn away", {-1, 0}, {-1, 0, 0}},
        {"screen down, straight behind", {0, -1}, {0, 0, -1}},
        {"a diagonal", {1, 1}, {s, 0, s}},
    };
    Start();
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Position and facing are reset for each direction, so every turn starts from +z at the
        // origin. That makes the drag down an exact half turn, where neither side is the shorter
        // way round.
        Place(0, 0);
        keeper->transform->SetRotation(Quaternion::Identity());
        Drag(c.drag);
        Run(1);  // long enough to face the drag
        EXPECT_NEAR(Vector3::Dot(Facing(), c.expected), 1, 1e-4f);
        // Measured from after the turn, so the curve at the start does not shorten the 18 units.
        Vector3 from = KeeperPos();
        Run(2);
        Vector3 moved = KeeperPos() - from;
        EXPECT_NEAR(moved.Magnitude(), 18, 0.05f) << "9 units/s for 2 s";
        EXPECT_NEAR(Vector3::Dot(moved.Normalized(), c.expected), 1, 1e-4f);
        EXPECT_EQ(keeper->moveSpeed, 9);

        Release();
        Run(0.1f);
        Vector3 stopped = KeeperPos();
        Run(1);
        EXPECT_NEAR(Vector3::Distance(KeeperPos(), stopped), 0, 1e-4f) << "a release stops it";
        EXPECT_EQ(knob->downType, ConfigEnum::Default) << "the keeper handled the release";
    }
}

TEST_F(KeeperWalkTest, ItWalksAtElevenWhileTheSpeedUpEventRuns) {
    Start();
    // Hides the fixture's event system of the same name within this test; Drag is a fixture method
    // and still sends its finger through the fixture's own.
    FakeEvents events;  // over the game's own random events
    events.speedUp = true;
    Drag({1, 0});
    Run(1);
    EXPECT_EQ(keeper->moveSpeed, 11);
    Vector3 from = KeeperPos();
    Run(1);
    EXPECT_NEAR(Vector3::Distance(KeeperPos(), from), 11, 0.05f);
    // The drag is still held here, so the speed has to change during the walk and not just at the
    // next press.
    events.speedUp = false;
    Run(0.1f);
    EXPECT_EQ(keeper->moveSpeed, 9) << "back to normal when it ends";
}

// The body turns over several steps while the speed is full from the start, so the path is a
// curve. After 0.1 s the facing lies between the old +z and the new +x.
TEST_F(KeeperWalkTest, ItCurvesIntoANewDirectionAtFullSpeed) {
    Start();
    Drag({1, 0});
    Run(0.1f);  // five steps: turning, not yet facing +x
    Vector3 f = Facing();
    EXPECT_GT(f.x, 0.3f);
    EXPECT_GT(f.z, 0.3f) << "still partly facing its old way";
    EXPECT_NEAR(keeper->rigid->Velocity().Magnitude(), 9, 1e-3f) << "the knob only steers";
}

TEST_F(KeeperWalkTest, ATapNeitherTurnsNorMoves) {
    Start();
    Vector3 before = KeeperPos();
    // Pressed exactly where the knob rests, so the press gives no direction.
    events.PointerDown(1, knob->moveBackPos);
    Run(0.5f);
    EXPECT_EQ(knob->downType, ConfigEnum::Down);
    // The finger ends 5 units from where it went down, since (4, 3) has length 5. That is too
    // little for a drag, so the release goes from Down to Up without a Move.
    events.PointerUp(1, knob->moveBackPos + Vector2{4, 3});  // under the drag threshold
    EXPECT_EQ(knob->downType, ConfigEnum::Up);
    Run(0.1f);
    EXPECT_EQ(knob->downType, ConfigEnum::Default);
    EXPECT_EQ(KeeperPos(), before);
    EXPECT_EQ(keeper->transform->Rotation(), Quaternion::Identity());
    EXPECT_TRUE(hud.tutorial->ActiveSelf()) << "the hint waits for a walk";
}

TEST_F(KeeperWalkTest, TheFirstWalkHidesTheHint) {
    Start();
    EXPECT_TRUE(hud.tutorial->ActiveSelf());
    Drag({0, 1});
    Run(0.1f);
    EXPECT_FALSE(hud.tutorial->ActiveSelf());
}

TEST_F(KeeperWalkTest, ItStandsStillWhileItMayNotMove) {
    Start();
    keeper->SetIsCanMove(false);
    Drag({1, 0});
    Run(1);
    EXPECT_NEAR(Vector3::Distance(KeeperPos(), {}), 0, 1e-4f);
    // The finger never left the knob: the held drag takes effect again without a new press.
    keeper->SetIsCanMove(true);
    Run(0.5f);
    EXPECT_GT(KeeperPos().Magnitude(), 2);
}

struct ObstacleCase {
    const char* what;
    Vector3 at, size;  // the solid box
    Vector2 drag;
    // Where the keeper may be after 3 s: x or z stays below `limit`, the other axis moves on.
    bool limitOnX;
    float limit;
    float slideAtLeast;  // along the other axis (0: none)
};

// Both limits lie 0.44 before the near face of the box: the wall at x = 3 is 1 thick, so its face
// is at 2.5 and the limit 2.06; the plot's face is at 4.75 and the limit 4.31.
TEST_F(KeeperWalkTest, WallsAndLockedPlotsStopItAndItSlidesAlongThem) {
    const ObstacleCase cases[] = {
        {"a wall met at an angle: slides along it", {3, 0, 0}, {1, 2, 40}, {1, 1}, true, 2.06f, 10},
        {"a locked plot's blocking collider met head-on",
         {0, 0, 5},
         {16, 2, 0.5f},
         {0, 1},
         false,
         4.31f,
         0},
    };
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE(c.what);
        Start([&c](engine::Scene& s) { AddWall(s, "Obstacle", c.at, c.size); });
        Drag(c.drag);
        Run(3);
        Vector3 p = KeeperPos();
        float blocked = c.limitOnX ? p.x : p.z;
        float free = c.limitOnX ? p.z : p.x;
        EXPECT_LT(blocked, c.limit) << "did not pass through";
        // Being close to the limit proves that the obstacle stopped the keeper, and not that it
        // hardly moved.
        EXPECT_GT(blocked, c.limit - 0.6f) << "reached it";
        if (c.slideAtLeast > 0) {
            // At 45 degrees the share of the speed along the wall is about 6.4 units a second,
            // some 19 units in 3 s, so 10 leaves room for the turn and the contact.
            EXPECT_GT(free, c.slideAtLeast);
        }
        // Lifts the finger before the next case starts a new clinic with a new knob.
        Release();
        Run(0.1f);
    }
}

struct AnimationCase {
    const char* what;
    int commodities, animals;
    bool walking;
    const char* state;
    bool tray;
    bool armsForward;  // else they hang at the sides (swinging a little while walking)
};

// All rows share one clinic, so each begins by emptying both stacks. Either load switches to the
// Hug states and brings the arms forward, but the tray shows for commodities alone.
TEST_F(KeeperWalkTest, TheAnimationTrayAndArmsFollowTheLoad) {
    const AnimationCase cases[] = {
        {"empty, idle", 0, 0, false, "Idle", false, false},
        {"empty, walking", 0, 0, true, "Walk", false, false},
        {"commodities, idle", 2, 0, false, "IdleHug", true, true},
        {"commodities, walking", 2, 0, true, "WalkHug", true, true},
        {"animals, walking", 0, 2, true, "WalkHug", false, true},
        {"animals, idle", 0, 1, false, "IdleHug", false, true},
    };
    FakeLink link;
    Start();
    auto* anim = keeper->anim;
    ASSERT_NE(anim, nullptr);
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(c.what);
        keeper->ClearCommodity();
        keeper->DropAllCustomer();
        for (int i = 0; i < c.commodities; ++i) {
            GameObject* go =
                ObjectPool::Instance().Spawn("Pill", &Goods(0), {}, keeper->Content())->gameObject;
            // Called for its side effect of adding the PILL to the carried list; the height is not
            // needed here.
            keeper->GetCommodityHeight(go);
        }
        for (int i = 0; i < c.animals; ++i)
            keeper->GetCustomerHeight(MakeAnimal(*scene, "Animal" + std::to_string(i)));
        if (c.walking)
            Drag({0, 1});
        else
            Release();
        Run(0.5f);
        EXPECT_EQ(anim->CurrentStateName(), c.state);
        EXPECT_EQ(keeper->tray->gameObject->ActiveSelf(), c.tray);
        engine::Animator::PoseAll();  // the figure as a drawn frame shows it
        for (const char* path : {"Mode/Body/LeftArm", "Mode/Body/RightArm"}) {
            engine::Transform* arm = keeper->transform->Find(path);
            ASSERT_NE(arm, nullptr) << path;
            // The direction from shoulder to hand in world space, taking straight down as the
            // arm's rest. An arm at the side gives y near -1; one held forward lines up with the
            // keeper's facing, and 0.9 allows about 26 degrees off.
            Vector3 reach = arm->Rotation() * Vector3{0, -1, 0};
            if (c.armsForward)
                EXPECT_GT(Vector3::Dot(reach, keeper->transform->Forward()), 0.9f) << path;
            else
                EXPECT_LT(reach.y, -0.85f) << path << " hangs down";
        }
    }
}

TEST_F(KeeperWalkTest, SteersInWorldTermsWhicheverWayItFaces) {
    // The knob's offset (h, v) is a world direction (h, 0, v), whichever way the keeper faces.
    Start();
    // A yaw of 135 degrees faces about (0.71, 0, -0.71). If the drag were read relative to the
    // facing, the keeper would not end up looking along +z.
    keeper->transform->SetRotation(Quaternion::Euler(0, 135, 0));
    Drag({0, 1});
    Run(1.5f);
    EXPECT_NEAR(Facing().z, 1, 1e-4f);
}

}  // namespace
}  // namespace keepertest
