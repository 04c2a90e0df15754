/*
 * Runs the NavMeshAgent component inside a real scene, stepped at 60 frames a second through a
 * SceneManager, and checks the transform it moves. The fixture's scene has a floor split by a wall
 * with open ends, and a walker on the near side. The tests cover walking round the wall, switching
 * off, stopping and resting. The longest one runs a bare NavAgent beside the component and demands
 * identical bits, which guards the component's habit of skipping needless writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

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
        // Time is static and outlives a test, so it is reset before the scene starts.
        Time::Reset();
        manager.RegisterScene("Main", [](Scene& s) {
            NavMeshGeometry geometry;
            geometry.floors.push_back({{0, 0, 0}, 20, 20});
            // The wall spans x from -6 to 6 on a floor reaching +-10, which leaves a way round at
            // both ends.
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
        // A fixed step makes runs repeatable. The frame count is truncated, so Run(0.5f) gives 30
        // frames.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) manager.Frame(1.f / 60);
    }
    SceneManager manager;
    Scene* scene = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, WalksItsObjectAroundTheWallAndArrives) {
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_FALSE(agent->ReachedDestination());
    // The way round is at least 2 * hypot(6, 5), about 15.6 m, so one second should leave the
    // walker well short of the goal.
    Run(1);
    EXPECT_FALSE(agent->ReachedDestination());
    Vector3 mid = agent->transform->Position();
    EXPECT_GT(std::fabs(mid.x), 0.5f) << "it goes round the wall, not through it";
    Run(5);
    EXPECT_TRUE(agent->ReachedDestination());
    EXPECT_NEAR(Vector3::Distance(agent->transform->Position(), {0, 0, 5}), 0, 0.1f);
}

TEST_F(NavMeshAgentTest, SwitchedOffItStaysWhereItIsPut) {
    agent->SetDestination({0, 0, 5});
    // Switched off with a path already planned, which it must not follow while the object is moved
    // by hand.
    agent->SetEnabled(false);
    agent->transform->SetPosition({8, 0, -8});
    Run(2);
    EXPECT_EQ(agent->transform->Position(), (Vector3{8, 0, -8}));
    agent->SetEnabled(true);
    // The new walk has to start from where the object was put, (8, 0, -8), and not from where the
    // agent was switched off.
    agent->SetDestination({8, 0, -2});
    Run(2);
    EXPECT_TRUE(agent->ReachedDestination());
    EXPECT_NEAR(agent->transform->Position().z, -2, 0.1f);
}

TEST_F(NavMeshAgentTest, StopHoldsAndResumeContinues) {
    agent->SetDestination({-8, 0, -5});
    Run(0.5f);
    agent->SetStopped(true);
    // Read after the stop, so even one further frame of walking would show.
    Vector3 held = agent->transform->Position();
    Run(1);
    EXPECT_EQ(agent->transform->Position(), held);
    agent->SetStopped(false);
    Run(2);
    EXPECT_TRUE(agent->ReachedDestination());
}

// The agent skips writing a place or a heading its object already has. Held to an object
// written the plain way (every step: set the position, and while moving the rotation) by a
// NavAgent beside it, bit for bit, through walks, rests, and parents and objects moved or
// turned meanwhile.
TEST_F(NavMeshAgentTest, PlacesAndTurnsItsObjectExactlyAsWritingEveryStepWould) {
    // Stricter than ==, which takes 0 and -0 as equal.
    auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    struct Figure {
        Transform* parent;
        Transform* object;
    };
    // The parent is shifted and turned so that world values pass through a real conversion to
    // local ones, where rounding could tell the two ways of writing apart.
    auto make = [this](const char* name) {
        Transform* parent = scene->CreateObject(std::string(name) + "Parent")->transform;
        parent->SetPosition({0.25f, 0, 0.5f});
        parent->SetEulerAngles({0, 30, 0});
        Transform* object = scene->CreateObject(name, parent)->transform;
        object->SetPosition({-3, 0, -6});
        return Figure{parent, object};
    };
    Figure walker = make("Walker2");
    Figure plain = make("Plain");
    auto* component = walker.object->gameObject->AddComponent<NavMeshAgent>();
    component->angularSpeed = 180;
    // Shares the scene's mesh with the component, so both plan over the same polygons. Start,
    // heading and turning speed are matched too, since a difference in one of them would break the
    // bit comparison.
    NavAgent reference(&NavigationWorld::Of(scene)->Mesh());
    reference.angularSpeed = 180;
    reference.Warp(plain.object->Position());
    reference.SetFacingYaw(plain.object->EulerAngles().y);
    // The object's world position after the last write. A later difference means that something
    // other than the agent moved it.
    Vector3 lastWritten = plain.object->Position();

    // The value is a position for Go and the Move kinds, Euler angles for the Turn kinds and an
    // offset for NudgeObject; Stop and Resume ignore it.
    struct Event {
        int frame;
        enum { Go, MoveParent, TurnParent, TurnObject, MoveObject, NudgeObject, Stop, Resume } kind;
        Vector3 value;
    };
    const std::vector<Event> events = {
        // Moves of the parent too small for the agent to notice (under 0.1 mm at the object),
        // walking and at rest: the object must still be written to make up for them.
        {1, Event::Go, {0, 0, 5}},
        {420, Event::TurnParent, {0, -20.0005f, 0}},
        {250, Event::MoveParent, {0.25003f, 0, 0.5f}},
        {290, Event::NudgeObject, {0.00003f, 0, 0}},
        {40, Event::TurnObject, {0, 70, 0}},
        {60, Event::TurnParent, {0, 45, 0}},
        {300, Event::MoveParent, {1, 0, 0.5f}},
        {320, Event::TurnParent, {0, -20, 0}},
        {340, Event::Go, {6, 0, -4}},
        {360, Event::Stop, {}},
        {380, Event::MoveParent, {0.5f, 0, 0}},
        {400, Event::Resume, {}},
        {700, Event::MoveObject, {-5, 0, 3}},
        {720, Event::TurnObject, {0, 10, 0}},
        {730, Event::Go, {-5, 0, 3}},
        {760, Event::Go, {2, 0, 8}},
    };
    for (int frame = 0; frame < 1100; ++frame) {
        for (const Event& e : events) {
            // The whole list is scanned each frame, so its entries need not be in frame order.
            if (e.frame != frame) continue;
            // Both figures get the same change before either agent steps, so they differ only in
            // how their own agent writes.
            for (const Figure& f : {walker, plain}) {
                if (e.kind == Event::MoveParent) f.parent->SetPosition(e.value);
                if (e.kind == Event::TurnParent) f.parent->SetEulerAngles(e.value);
                if (e.kind == Event::TurnObject) f.object->SetEulerAngles(e.value);
                if (e.kind == Event::MoveObject) f.object->SetPosition(e.value);
                if (e.kind == Event::NudgeObject)
                    f.object->SetPosition(f.object->Position() + e.value);
            }
            switch (e.kind) {
                case Event::Go:
                    component->SetDestination(e.value);
                    // The limit is squared: 1e-8 is 0.1 mm. A nudge of 0.00003 gives 9e-10 and is
                    // ignored, while a real move warps the agent first, so the path starts from
                    // the new place.
                    if ((plain.object->Position() - lastWritten).SqrMagnitude() > 1e-8f)
                        reference.Warp(plain.object->Position());
                    reference.SetDestination(e.value);
                    break;
                case Event::Stop:
                    component->SetStopped(true);
                    reference.Stop();
                    break;
                case Event::Resume:
                    component->SetStopped(false);
                    reference.Resume();
                    break;
                default:
                    break;
            }
        }
        manager.Frame(1.f / 60);
        // The plain way, as the agent's step is written out.
        if ((plain.object->Position() - lastWritten).SqrMagnitude() > 1e-8f)
            reference.Warp(plain.object->Position());
        reference.Tick(1.f / 60);
        Vector3 p = reference.Position();
        // The agent walks on the mesh's floor, so the height stays the object's own.
        p.y = plain.object->Position().y;
        plain.object->SetPosition(p);
        // At rest the rotation is left alone, so a heading set from outside, as at frame 720,
        // stays.
        if (reference.IsMoving()) plain.object->SetRotation(reference.Rotation());
        // Read back instead of keeping p, because the trip through the parent's space can change
        // the last bits.
        lastWritten = plain.object->Position();

        // Local values are compared because they expose a missed write: when the parent moves, the
        // child's local position stays the same until someone writes it. The first differing frame
        // ends the test.
        ASSERT_TRUE(sameBits(walker.object->LocalPosition(), plain.object->LocalPosition()))
            << "frame " << frame;
        ASSERT_TRUE(sameBits(walker.object->LocalRotation(), plain.object->LocalRotation()))
            << "frame " << frame;
    }
    EXPECT_TRUE(component->ReachedDestination());
}

TEST_F(NavMeshAgentTest, AnAgentAtRestLeavesItsObjectUntouched) {
    agent->SetDestination({-8, 0, -5});
    Run(4);
    ASSERT_TRUE(agent->ReachedDestination());
    // Positions could not tell a skipped write from one that stored the same place again, so the
    // version is compared over another 60 frames.
    const std::uint32_t version = agent->transform->WorldVersion();
    Run(1);
    EXPECT_EQ(agent->transform->WorldVersion(), version) << "nothing moved it";
}

}  // namespace
