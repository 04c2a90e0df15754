#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"
#include "game/customers/Door.h"
#include "game/customers/DoorVertical.h"
#include "tests/game/customers/CustomerFixture.h"

namespace customertest {
namespace {

// The test clinic's middle door (DoorVertical, "DoorMiddle") and a plain Door laid over the
// Hospital's first waiting spot, where customers stand, with small bodies tagged as the test
// needs that are moved in and out by hand.
class DoorTest : public CustomerFixture {
  protected:
    static constexpr const char* kSpotDoor = "DoorSpot";

    void SetUp() override {
        CustomerFixture::SetUp();
        layout::Door door;
        door.name = kSpotDoor;
        door.kind = layout::DoorKind::Door;
        door.position = {31.5f, 0, 2.5f};
        door.width = 3;
        door.trigger = {{0, 1.1f, 0}, {3.4f, 2.2f, 3}};
        door.leafSize = {1.5f, 2, 0.12f};
        door.value1 = -2.25f;
        door.value2 = 2.25f;
        door.value3 = -0.75f;
        door.value4 = 0.75f;
        clinic.layout.world.doors.push_back(door);
        clinic.extra = [](Scene& scene) {
            for (const char* tag : {"Customer", "Player", "Untagged"}) {
                GameObject* probe = scene.CreateObject(std::string("Probe") + tag);
                probe->tag = tag;
                probe->transform->SetPosition(Away());
                probe->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
                auto* collider = probe->AddComponent<engine::Collider>();
                collider->shape = engine::SphereShape{.radius = 0.3f, .center = {0, 0.5f, 0}};
                collider->isTrigger = true;
            }
        };
    }

    static Vector3 Away() { return {100, 0, 100}; }
    GameObject* Probe(const std::string& tag) const { return Find("Probe" + tag); }
    void Place(GameObject* probe, const Vector3& at) {
        probe->transform->SetPosition(at);
        probe->GetComponent<engine::Rigidbody>()->SyncToTransform();
    }
    Door* DoorNamed(const std::string& name) const { return Find(name)->GetComponent<Door>(); }
    // The leaves' local coordinates along the door's sliding axis.
    static std::pair<float, float> Leaves(const Door* door, bool alongX) {
        auto along = [alongX](const Transform* t) {
            return alongX ? t->LocalPosition().x : t->LocalPosition().z;
        };
        return {along(door->left), along(door->right)};
    }
};

struct DoorCase {
    const char* name;
    bool alongX;
};

class EachDoor : public DoorTest, public ::testing::WithParamInterface<DoorCase> {
  protected:
    Door* door = nullptr;
    Vector3 inside;
    void StartDoor() {
        Start({.hospitalCounters = 0, .batheOpen = true});
        door = DoorNamed(GetParam().name);
        inside = door->transform->Position();
    }
    void ExpectLeaves(float left, float right, const char* why) {
        auto [l, r] = Leaves(door, GetParam().alongX);
        EXPECT_NEAR(l, left, 1e-3f) << why;
        EXPECT_NEAR(r, right, 1e-3f) << why;
    }
};

TEST_P(EachDoor, TwoInOneOutStaysOpenAndTheLastOutClosesIt) {
    StartDoor();
    ExpectLeaves(door->value3, door->value4, "closed at the start");
    Place(Probe("Customer"), inside);
    Run(0.1f);
    EXPECT_TRUE(door->IsOpen());
    Run(0.2f);
    ExpectLeaves(door->value1, door->value2, "open 0.2 s later");
    Place(Probe("Player"), inside);
    Run(0.1f);
    Place(Probe("Customer"), Away());
    Run(0.4f);
    EXPECT_TRUE(door->IsOpen()) << "one is still inside";
    ExpectLeaves(door->value1, door->value2, "still open");
    Place(Probe("Player"), Away());
    Run(0.1f);
    EXPECT_FALSE(door->IsOpen());
    Run(0.2f);
    ExpectLeaves(door->value3, door->value4, "closed again");
}

TEST_P(EachDoor, OnlyTheKeeperAndCustomersOpenIt) {
    StartDoor();
    Place(Probe("Untagged"), inside);
    Run(0.5f);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_TRUE(door->triggerList.empty());
    ExpectLeaves(door->value3, door->value4, "never moved");
}

TEST_P(EachDoor, SomeoneEnteringWhileItClosesOpensItAgainAndOnlyThatMoveRuns) {
    StartDoor();
    Place(Probe("Customer"), inside);
    Run(0.3f);
    Place(Probe("Customer"), Away());
    Run(0.1f);
    ASSERT_FALSE(door->IsOpen());
    Place(Probe("Customer"), inside);
    Run(kFrame * 2);
    EXPECT_TRUE(door->IsOpen());
    // The closing move was stopped: one move per leaf drives it now.
    EXPECT_EQ(engine::TweenManager::Global().KillAll(door->left->gameObject), 1);
    Place(Probe("Customer"), Away());
    Run(0.1f);
    Place(Probe("Customer"), inside);
    Run(0.4f);
    ExpectLeaves(door->value1, door->value2, "open with someone inside");
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachDoor,
                         ::testing::Values(DoorCase{"DoorSpot", true},
                                           DoorCase{"DoorMiddle", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A customer that stops counting while inside (picked up there, or back in its pool) leaves the
// door's list at once, so it does not hold the door open.
struct GoneCase {
    const char* what;
    bool pickedUp;  // else returned to its pool
};

class GoneFromTheDoorway : public DoorTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneFromTheDoorway, ACustomerThatStopsCountingDoesNotHoldTheDoorOpen) {
    Start();
    Door* door = DoorNamed(kSpotDoor);
    Customer* c = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto waiting = InState(CustomerStates::WaitingHug, 0);
        c = waiting.empty() ? nullptr : waiting[0];
        return c != nullptr;
    }));
    ASSERT_EQ(c->s, Spot(0, 0)->transform);
    EXPECT_TRUE(door->IsOpen()) << "the customer waits in the doorway";
    if (GetParam().pickedUp) {
        PickUp(c);  // the keeper stands there 0.7 s, then walks away with it
        ASSERT_EQ(c->states, CustomerStates::Hug);
    } else {
        ObjectPool::Instance().UnSpawn(c->gameObject);
    }
    Run(0.3f);
    EXPECT_FALSE(door->IsOpen());
    EXPECT_TRUE(door->triggerList.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, GoneFromTheDoorway,
                         ::testing::Values(GoneCase{"PickedUpThere", true},
                                           GoneCase{"ReturnedToItsPool", false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Whoever enters the middle door makes the keeper put down every animal it carries, with the
// "Click", even when it carries none.
TEST_F(DoorTest, TheMiddleDoorPutsTheKeepersAnimalsDownWithAClick) {
    Start({.hospitalCounters = 2, .batheOpen = true});
    AudioManager* audio = AudioManager::Instance();
    Door* middle = DoorNamed("DoorMiddle");
    ASSERT_TRUE(RunUntil([this] { return InState(CustomerStates::WaitingHug, 0).size() == 2; }));
    for (Customer* c : InState(CustomerStates::WaitingHug, 0)) PickUp(c);
    ASSERT_EQ(keeper->customerList.size(), 2u);
    audio->TakePlayedSounds();
    MoveKeeper(middle->transform->Position());
    Run(0.1f);
    EXPECT_TRUE(keeper->customerList.empty());
    EXPECT_EQ(InState(CustomerStates::ReturnWaiting, 0).size(), 2u);
    auto sounds = audio->TakePlayedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Click"), 1);

    // A customer walking in clicks too, with nothing carried.
    Place(Probe("Customer"), middle->transform->Position());
    Run(0.1f);
    sounds = audio->TakePlayedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Click"), 1);
    // The plain door drops nothing and makes no sound.
    Place(Probe("Player"), DoorNamed(kSpotDoor)->transform->Position());
    Run(0.1f);
    sounds = audio->TakePlayedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Click"), 0);
}

}  // namespace
}  // namespace customertest
