/*
 * Gives the physics tests a fresh world, a list of the events it dispatched and short ways to fill
 * it. A test creates bodies, hangs colliders on them by handle, and then steps with Run or Drive.
 * Both dispatch after every step, so events are recorded in the order of the steps that caused
 * them, and the list grows until the test clears it.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

using engine::BodyDesc;
using engine::BodyId;
using engine::BodyType;
using engine::ColliderDesc;
using engine::ColliderId;
using engine::PhysicsEvent;
using engine::PhysicsEventType;
using engine::PhysicsWorld;
using engine::Vector3;

// A world stepped by hand at the game's rate, recording every dispatched event.
class PhysicsTestWorld : public ::testing::Test {
  protected:
    PhysicsWorld world;
    std::vector<PhysicsEvent> events;

    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            world.Step(PhysicsWorld::kDefaultStep);
            world.DispatchEvents([this](const PhysicsEvent& e) { events.push_back(e); });
        }
    }

    // Runs while setting the body's velocity every step, the way the game drives it.
    void Drive(BodyId body, const Vector3& velocity, int steps) {
        for (int i = 0; i < steps; ++i) {
            // A contact takes away the speed that goes into it, so a velocity set once would not
            // keep pressing against an obstacle.
            world.SetBodyVelocity(body, velocity);
            Run(1);
        }
    }

    // Counts one side only: what `self` was told about `other`. The other side's event has the two
    // swapped.
    int Count(PhysicsEventType type, ColliderId self, ColliderId other) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
            return e.type == type && e.self.id == self && e.other.id == other;
        }));
    }

    // Checks the change was told to both sides, once each.
    void ExpectPair(PhysicsEventType type, ColliderId a, ColliderId b, int times = 1) const {
        // Covers everything since `events` was last cleared, not just the latest step.
        EXPECT_EQ(Count(type, a, b), times);
        EXPECT_EQ(Count(type, b, a), times);
    }

    BodyId Body(BodyType type, const Vector3& at, float yaw = 0) {
        BodyDesc desc;
        desc.type = type;
        desc.position = at;
        desc.yawDegrees = yaw;
        return world.CreateBody(desc);
    }

    ColliderId Circle(BodyId body, float radius, bool trigger, std::string tag,
                      void* owner = nullptr) {
        ColliderDesc desc;
        desc.shape = engine::SphereShape{radius, {}};
        desc.isTrigger = trigger;
        desc.tag = std::move(tag);
        desc.owner = owner;
        return world.AddCollider(body, desc);
    }

    ColliderId Box(BodyId body, const Vector3& size, bool trigger, std::string tag, float yaw = 0,
                   void* owner = nullptr) {
        ColliderDesc desc;
        // This yaw turns the shape within its body, apart from the yaw given to Body().
        desc.shape = engine::BoxShape{size, {}, yaw};
        desc.isTrigger = trigger;
        desc.tag = std::move(tag);
        desc.owner = owner;
        return world.AddCollider(body, desc);
    }

    // The keeper: a dynamic body with an upright capsule.
    BodyId Keeper(const Vector3& at, ColliderId* collider = nullptr, void* owner = nullptr) {
        BodyId body = Body(BodyType::Dynamic, at);
        ColliderDesc desc;
        // The centre is at half the height of 1.8, which puts the body's position at the keeper's
        // feet.
        desc.shape = engine::CapsuleShape{0.4f, 1.8f, engine::CapsuleAxis::Y, {0, 0.9f, 0}};
        desc.tag = "Player";
        desc.owner = owner;
        ColliderId id = world.AddCollider(body, desc);
        if (collider) *collider = id;
        return body;
    }
};

}  // namespace physics_test
