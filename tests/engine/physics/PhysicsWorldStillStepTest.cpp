#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

// Steps in which nothing can move leave the simulation out. Whatever happens around them (the
// keeper resting, walking into a wall and stopping there, warped, switched off; solids placed
// onto it or switched on over it; a kinematic solid carried through it), every position,
// velocity and event must be bit for bit what running every step gives.
namespace {

using engine::BodyDesc;
using engine::BodyId;
using engine::BodyType;
using engine::ColliderDesc;
using engine::ColliderId;
using engine::PhysicsEvent;
using engine::PhysicsWorld;
using engine::Vector3;

struct Scripted {
    PhysicsWorld world;
    BodyId keeper, wall, post, waiter, zone, customer, shelf;
    ColliderId shelfCollider;
    std::vector<std::string> events;

    explicit Scripted(bool skips) {
        world.SetSkipsStillSteps(skips);
        keeper = Make(BodyType::Dynamic, {0, 0, 0}, engine::CapsuleShape{0.4f, 1.8f}, false);
        wall = Make(BodyType::Static, {3, 0, 0}, engine::BoxShape{{1, 1, 6}}, false);
        post = Make(BodyType::Static, {0, 0, 3}, engine::SphereShape{0.5f}, false);
        waiter = Make(BodyType::Kinematic, {-6, 0, 0}, engine::SphereShape{0.4f}, false);
        zone = Make(BodyType::Static, {0, 0, 0}, engine::BoxShape{{3, 1, 3}}, true);
        customer = Make(BodyType::Kinematic, {-3, 0, -3}, engine::SphereShape{1.1f}, true);
        shelf = Make(BodyType::Static, {-1, 0, -1}, engine::BoxShape{{1, 1, 1}}, false);
        shelfCollider = lastCollider;
        world.SetColliderEnabled(shelfCollider, false);
    }

    BodyId Make(BodyType type, const Vector3& at, engine::ColliderShape shape, bool trigger) {
        BodyDesc desc;
        desc.type = type;
        desc.position = at;
        BodyId body = world.CreateBody(desc);
        ColliderDesc collider;
        collider.shape = shape;
        collider.isTrigger = trigger;
        lastCollider = world.AddCollider(body, collider);
        return body;
    }

    // What the game does before step `n`.
    void Act(int n) {
        Vector3 walk{0, 0, 0};
        if (n >= 60 && n < 120) walk = {4, 0, 0};    // into the wall, and stops against it
        if (n >= 150 && n < 160) walk = {-1, 0, 0};  // steps back off it
        if (n >= 200 && n < 210) walk = {0, 0, 3};   // towards the post
        world.SetBodyVelocity(keeper, walk);
        if (n == 250) world.SetBodyPosition(keeper, {-1.2f, 0, -1});  // warped beside the shelf
        if (n == 280) world.SetColliderEnabled(shelfCollider, true);  // appears around it
        if (n == 320) world.SetColliderEnabled(shelfCollider, false);
        if (n == 350) world.SetBodyEnabled(keeper, false);
        if (n == 370) world.SetBodyEnabled(keeper, true);
        if (n == 380) world.SetBodyEnabled(customer, false);  // a customer picked up and put down
        if (n == 390) world.SetBodyEnabled(customer, true);
        if (n == 400) world.SetBodyPosition(post, {-1.2f, 0, -0.6f});  // a solid placed onto it
        if (n == 440) world.SetBodyPosition(post, {0, 0, 3});
        if (n >= 470 && n < 520) world.SetBodyVelocity(waiter, {6, 0, -0.4f});  // through it
        if (n == 520) world.SetBodyVelocity(waiter, {0, 0, 0});
        if (n % 7 == 0) world.SetBodyPosition(customer, {-3 + 0.05f * (n % 120), 0, -1});
        if (n == 530) world.SetBodyPosition(waiter, {-1.2f, 0, -1.5f});  // placed onto it
    }

    void Step() {
        world.Step(PhysicsWorld::kDefaultStep);
        world.DispatchEvents([this](const PhysicsEvent& e) {
            events.push_back(std::to_string(static_cast<int>(e.type)) + " " +
                             std::to_string(static_cast<unsigned>(e.self.id)) + " " +
                             std::to_string(static_cast<unsigned>(e.other.id)));
        });
    }

    // Every body's position and velocity, as bits.
    std::vector<unsigned char> State() const {
        std::vector<unsigned char> bits;
        for (BodyId b : {keeper, wall, post, waiter, zone, customer, shelf}) {
            for (const Vector3& v : {world.GetBodyPosition(b), world.GetBodyVelocity(b)}) {
                const auto* p = reinterpret_cast<const unsigned char*>(&v);
                bits.insert(bits.end(), p, p + sizeof v);
            }
        }
        return bits;
    }

  private:
    ColliderId lastCollider = ColliderId::None;
};

TEST(StillSteps, LeavingThemOutChangesNothing) {
    Scripted skipping(true), stepping(false);
    for (int n = 0; n < 600; ++n) {
        skipping.Act(n);
        stepping.Act(n);
        skipping.Step();
        stepping.Step();
        ASSERT_EQ(skipping.State(), stepping.State()) << "after step " << n;
        ASSERT_EQ(skipping.events, stepping.events) << "after step " << n;
    }
    EXPECT_GT(stepping.events.size(), 20u) << "the keeper met things on the way";
    Vector3 keeper = stepping.world.GetBodyPosition(stepping.keeper);
    EXPECT_NE(keeper.x, -1.2f) << "pushed off where it was warped";
}

}  // namespace
