/*
 * Runs a small scene through the SceneManager, frame by frame, and checks what the physics
 * components do to objects and tell them. SetUp builds a trigger door at the origin, a kinematic
 * customer outside it, and a dynamic keeper with a wall in its way. Tests move, switch or turn an
 * object through its transform, or give its body a velocity, and then call Run, because the
 * effects are read only after frames have passed. Recorders on the door and the customer keep what
 * each was told.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Writes down each callback as a word and the other object's tag, in the order they came, so a
// test can compare a whole history at once.
class Recorder : public Component {
  public:
    std::vector<std::string> log;
    void OnTriggerEnter(GameObject& other) override { log.push_back("enter " + other.tag); }
    void OnTriggerExit(GameObject& other) override { log.push_back("exit " + other.tag); }
    void OnCollisionEnter(GameObject& other) override { log.push_back("touch " + other.tag); }
};

class PhysicsComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        manager.RegisterScene("Main", [](Scene& s) {
            PhysicsScene::Install(s);
            GameObject* door = s.CreateObject("Door");
            door->tag = "Door";
            auto* trigger = door->AddComponent<Collider>();
            // Spans -1 to 1 in x and z. The customer, with radius 0.4, starts at z -5 and is well
            // clear of it.
            trigger->shape = BoxShape{.size = {2, 1, 2}, .center = {}};
            trigger->isTrigger = true;
            door->AddComponent<Recorder>();

            GameObject* walker = s.CreateObject("Customer");
            walker->tag = "Customer";
            walker->transform->SetPosition({0, 0, -5});
            walker->AddComponent<Rigidbody>()->bodyType = BodyType::Kinematic;
            walker->AddComponent<Collider>()->shape = SphereShape{.radius = 0.4f, .center = {}};
            walker->AddComponent<Recorder>();

            GameObject* wall = s.CreateObject("Wall");
            wall->tag = "Wall";
            wall->transform->SetPosition({10, 0, 0});
            wall->AddComponent<Collider>()->shape = BoxShape{.size = {1, 1, 10}, .center = {}};

            GameObject* keeper = s.CreateObject("Keeper");
            keeper->tag = "Player";
            keeper->transform->SetPosition({7, 0, 0});
            keeper->AddComponent<Rigidbody>()->bodyType = BodyType::Dynamic;
            keeper->AddComponent<Collider>()->shape = SphereShape{.radius = 0.5f, .center = {}};
        });
        scene = manager.LoadScene("Main");
        door = scene->Find("Door")->GetComponent<Recorder>();
        walker = scene->Find("Customer");
    }
    // The count is cut to whole frames: 0.1 seconds gives 6 frames of a sixtieth each.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) manager.Frame(1.f / 60);
    }
    SceneManager manager;
    Scene* scene = nullptr;
    Recorder* door = nullptr;
    GameObject* walker = nullptr;
};

TEST_F(PhysicsComponentsTest, AnObjectMovedIntoATriggerEntersAndLeaves) {
    Run(0.1f);
    EXPECT_TRUE(door->log.empty());
    walker->transform->SetPosition({0, 0, 0});
    Run(0.1f);
    EXPECT_EQ(door->log, (std::vector<std::string>{"enter Customer"}));
    // Both sides of the pair are told, each with the other's tag.
    EXPECT_EQ(walker->GetComponent<Recorder>()->log, (std::vector<std::string>{"enter Door"}));
    walker->transform->SetPosition({0, 0, 5});
    Run(0.1f);
    EXPECT_EQ(door->log.back(), "exit Customer");
}

TEST_F(PhysicsComponentsTest, DeactivatingAnObjectInsideATriggerLeavesIt) {
    walker->transform->SetPosition({0, 0, 0});
    Run(0.1f);
    // The customer stays where it is, so the exit comes from the switching off alone, and the
    // later enter from switching on again on the same spot.
    walker->SetActive(false);
    Run(0.1f);
    EXPECT_EQ(door->log, (std::vector<std::string>{"enter Customer", "exit Customer"}));
    walker->SetActive(true);
    Run(0.1f);
    EXPECT_EQ(door->log.back(), "enter Customer");
}

TEST_F(PhysicsComponentsTest, ADynamicBodyMovesItsObjectAndIsStoppedByAWall) {
    auto* body = scene->Find("Keeper")->GetComponent<Rigidbody>();
    // Unhindered, the keeper would go from 7 to 16 in the second. The lower bound shows that it
    // did travel, the upper one that it stopped.
    body->SetVelocity({9, 0, 0});
    Run(1);
    float x = body->transform->Position().x;
    EXPECT_GT(x, 8.5f);
    EXPECT_LT(x, 9.01f) << "the wall's face is at 9.5, the keeper's radius 0.5";
}

// A body turns with its object, whether the object is moved by the game (kinematic) or moves
// it (dynamic): each turn of more than a thousandth of a degree since the body last turned
// reaches it, smaller ones only once they add up, and turning back reaches it too.
TEST_F(PhysicsComponentsTest, ABodyTurnsWithItsObject) {
    struct Turn {
        float objectYaw, bodyYaw;
    };
    // Each row depends on the ones before it. After 90, the yaws 90.0005 and 90.0008 are too near
    // to pass on, but 90.002 is 0.002 away and passes. Coming from 45, 0.0004 is a large turn and
    // is taken exactly; the 0 after it is only 0.0004 off, so the body stays at 0.0004.
    const Turn turns[] = {
        {90, 90}, {90.0005f, 90}, {90.0008f, 90},     {90.002f, 90.002f}, {0, 0},  {0.0004f, 0},
        {0, 0},   {45, 45},       {0.0004f, 0.0004f}, {0, 0.0004f},       {90, 90}};
    for (const char* name : {"Customer", "Keeper"}) {
        GameObject* object = scene->Find(name);
        BodyId id = object->GetComponent<Rigidbody>()->Id();
        PhysicsWorld& world = PhysicsScene::Of(scene)->World();
        for (const Turn& turn : turns) {
            object->transform->SetRotation(Quaternion::Euler(0, turn.objectYaw, 0));
            Run(0.1f);
            // The remainder brings the difference into -180 to 180, so a yaw of -270 counts as
            // equal to 90.
            float off = std::remainder(world.GetBodyYaw(id) - turn.bodyYaw, 360.f);
            // The tolerance is below the 0.0004 used in the table, so a small turn passed on too
            // early would show.
            EXPECT_NEAR(off, 0, 1e-4f) << name << " turned to " << turn.objectYaw;
        }
    }
}

}  // namespace
