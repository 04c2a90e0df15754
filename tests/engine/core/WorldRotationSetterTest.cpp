#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldRotationSetter.h"

using namespace engine;

namespace {

using Bits = std::array<std::uint32_t, 4>;
using PointBits = std::array<std::uint32_t, 3>;
Bits BitsOf(const Quaternion& q) {
    return std::bit_cast<Bits>(q);
}
PointBits BitsOf(const Vector3& v) {
    return std::bit_cast<PointBits>(v);
}

// A billboard under a parent under a grandparent, with a child of its own.
struct Rig {
    explicit Rig(Scene& scene)
        : grandparent(scene.CreateObject("grandparent")->transform),
          parent(scene.CreateObject("parent", grandparent)->transform),
          facing(scene.CreateObject("facing", parent)->transform),
          below(scene.CreateObject("below", facing)->transform),
          sibling(scene.CreateObject("sibling", parent)->transform),
          elsewhere(scene.CreateObject("elsewhere")->transform) {
        grandparent->SetPosition({3, 0, -2});
        grandparent->SetRotation(Quaternion::Euler(0, 35, 0));
        parent->SetLocalPosition({1, 0.5f, 2});
        parent->SetLocalRotation(Quaternion::Euler(5, -70, 0));
        parent->SetLocalScale({1, 2, 1});
        below->SetLocalPosition({0, 1, 0});
        elsewhere->SetRotation(Quaternion::Euler(0, -20, 10));
    }
    Transform* grandparent;
    Transform* parent;
    Transform* facing;
    Transform* below;
    Transform* sibling;  // a second billboard beside the first
    Transform* elsewhere;
};

// The setter (and a sibling given the same turn by SetLike) against Transform::SetRotation,
// frame by frame, through everything that may change what the rotation comes to: each step
// changes the same thing in two equal rigs, then one rig's billboard turns through the setter
// and the other's through SetRotation, and the two must agree to the last bit. Where nothing
// that matters changed, the transform must also have been left alone (its world version
// stays): a parent that only moves or scales leaves the local rotation as it was.
TEST(WorldRotationSetterTest, AgreesWithSetRotationToTheLastBitAndSkipsOnlyWhenNothingChanged) {
    struct Step {
        std::string what;
        std::function<void(Rig&, Quaternion&)> change;
        bool leftAlone;  // the billboard's rotation stays as it was (nothing to do)
    };
    const Step steps[] = {
        {"the first turn", [](Rig&, Quaternion&) {}, false},
        {"nothing changed", [](Rig&, Quaternion&) {}, true},
        {"only read", [](Rig& r, Quaternion&) { r.below->Position(); }, true},
        {"a child of the billboard moved",
         [](Rig& r, Quaternion&) {
             r.below->SetLocalPosition({0, 2, 0});
         },
         true},
        {"the camera turned",
         [](Rig&, Quaternion& camera) { camera = Quaternion::Euler(40, 12, 0); }, false},
        {"the parent moved",
         [](Rig& r, Quaternion&) {
             r.parent->SetLocalPosition({-1, 0.5f, 2});
         },
         true},
        {"the parent turned",
         [](Rig& r, Quaternion&) { r.parent->SetLocalRotation(Quaternion::Euler(0, 80, 0)); },
         false},
        {"the grandparent turned",
         [](Rig& r, Quaternion&) { r.grandparent->SetLocalRotation(Quaternion::Euler(0, -15, 3)); },
         false},
        {"the parent was scaled",
         [](Rig& r, Quaternion&) {
             r.parent->SetLocalScale({1, 1, 3});
         },
         true},
        {"something else turned the billboard",
         [](Rig& r, Quaternion&) { r.facing->SetLocalRotation(Quaternion::Euler(0, 5, 0)); },
         false},
        {"the billboard moved under another parent",
         [](Rig& r, Quaternion&) { r.facing->SetParent(r.elsewhere, false); }, false},
        {"the billboard became a root",
         [](Rig& r, Quaternion&) { r.facing->SetParent(nullptr, false); }, false},
        {"still a root, nothing changed", [](Rig&, Quaternion&) {}, true},
        {"back under its parent", [](Rig& r, Quaternion&) { r.facing->SetParent(r.parent, false); },
         false},
        // Equal as numbers, different as bits: SetRotation may give different bits.
        {"the camera's rotation with a negative zero",
         [](Rig&, Quaternion& camera) {
             camera = {-0.f, camera.y, camera.z, camera.w};
         },
         false},
        {"the grandparent moved and came back",
         [](Rig& r, Quaternion&) {
             Vector3 at = r.grandparent->LocalPosition();
             r.grandparent->SetLocalPosition({0, 0, 0});
             r.grandparent->Position();
             r.grandparent->SetLocalPosition(at);
         },
         true},
        {"nothing changed at the end", [](Rig&, Quaternion&) {}, true},
    };

    Scene scene("Main");
    Rig held(scene), plain(scene);
    Quaternion heldCamera = Quaternion::Euler(30, 0, 0), plainCamera = heldCamera;
    WorldRotationSetter setter;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(held, heldCamera);
        step.change(plain, plainCamera);
        held.facing->Position();
        std::uint32_t version = held.facing->WorldVersion();
        setter.Set(*held.facing, heldCamera);
        if (held.sibling->Parent() == held.facing->Parent())
            WorldRotationSetter::SetLike(*held.sibling, *held.facing);
        else
            held.sibling->SetRotation(heldCamera);
        plain.facing->SetRotation(plainCamera);
        plain.sibling->SetRotation(plainCamera);
        EXPECT_EQ(BitsOf(held.facing->LocalRotation()), BitsOf(plain.facing->LocalRotation()));
        EXPECT_EQ(BitsOf(held.facing->Rotation()), BitsOf(plain.facing->Rotation()));
        EXPECT_EQ(BitsOf(held.below->Rotation()), BitsOf(plain.below->Rotation()));
        EXPECT_EQ(BitsOf(held.below->Position()), BitsOf(plain.below->Position()));
        EXPECT_EQ(BitsOf(held.sibling->LocalRotation()), BitsOf(plain.sibling->LocalRotation()));
        EXPECT_EQ(held.facing->WorldVersion() == version, step.leftAlone);
    }
}

}  // namespace
