/*
 * Checks how transforms combine through a parent that is moved, turned and scaled at once, so a
 * mistake in any of the three shows in the results. The tests reparent a child, reorder siblings,
 * and map points between local and world space. Scene, parent and child are built anew for each
 * test.
 */
#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class TransformTest : public ::testing::Test {
  protected:
    // Must stay declared before the two objects, whose initializers create them in this scene.
    Scene scene{"Main"};
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child");
    void SetUp() override {
        parent->transform->SetPosition({10, 0, 5});
        parent->transform->SetRotation(Quaternion::Euler(0, 90, 0));
        parent->transform->SetLocalScale({2, 2, 2});
        child->transform->SetPosition({1, 2, 3});
    }
};

TEST_F(TransformTest, ReparentKeepingTheWorldPlacement) {
    child->transform->SetParent(parent->transform, true);
    ExpectNear(child->transform->Position(), {1, 2, 3});
    ExpectNear(child->transform->LossyScale(), {1, 1, 1});
    EXPECT_NEAR(Quaternion::Angle(child->transform->Rotation(), Quaternion::Identity()), 0, 1e-2f);
    // The parent scales by 2, so keeping a world scale of 1 needs a local scale of 1 / 2.
    ExpectNear(child->transform->LocalScale(), {0.5f, 0.5f, 0.5f});
}

TEST_F(TransformTest, ReparentKeepingTheLocalPlacement) {
    child->transform->SetParent(parent->transform, false);
    ExpectNear(child->transform->LocalPosition(), {1, 2, 3});
    // Rotated 90 degrees about y and scaled by 2: local (1,2,3) -> (6,4,-2) + (10,0,5).
    ExpectNear(child->transform->Position(), {16, 4, 3});
    // The parent's quarter turn about y takes +z to +x, and the child adds no turn of its own.
    ExpectNear(child->transform->Forward(), {1, 0, 0});
}

TEST_F(TransformTest, RootsAndSiblingOrder) {
    EXPECT_EQ(scene.Roots().size(), 2u);
    GameObject* a = scene.CreateObject("a", parent->transform);
    GameObject* b = scene.CreateObject("b", parent->transform);
    child->transform->SetParent(parent->transform);
    EXPECT_EQ(scene.Roots().size(), 1u);
    // The child joins behind a and b. Moving it first gives child, a, b, and moving a last then
    // gives child, b, a.
    EXPECT_EQ(child->transform->GetSiblingIndex(), 2);
    child->transform->SetAsFirstSibling();
    EXPECT_EQ(parent->transform->GetChild(0), child->transform);
    EXPECT_EQ(a->transform->GetSiblingIndex(), 1);
    a->transform->SetAsLastSibling();
    EXPECT_EQ(parent->transform->GetChild(2), a->transform);
    EXPECT_EQ(b->transform->GetSiblingIndex(), 1);
    child->transform->SetParent(nullptr);
    EXPECT_EQ(scene.Roots().size(), 2u);
    ExpectNear(child->transform->Position(), {1, 2, 3});
}

TEST_F(TransformTest, InverseTransformPointUndoesTransformPoint) {
    // The point maps to (18, -2, 4.4): scaled to (0.6, -2, 8), turned to (8, -2, -0.6), then
    // shifted by (10, 0, 5).
    Vector3 local{0.3f, -1.f, 4.f};
    ExpectNear(parent->transform->InverseTransformPoint(parent->transform->TransformPoint(local)),
               local);
}

}  // namespace
