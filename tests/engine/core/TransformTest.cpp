/*
 * Checks how transforms in a parent-child hierarchy turn local placement into world placement and
 * back, and how they keep the results. The fixture's turned and scaled parent makes mistakes in
 * the order of scale, turn and move visible. Later tests recompute world values from the local
 * ones and compare them exactly with what the transform returns, after changes at several levels.
 * The world version is the signal that a placement changed, so tests check both when it moves and
 * when it must stay.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/VectorExpect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class TransformTest : public ::testing::Test {
  protected:
    // The scene has to be declared before the two objects, since members are initialized in order
    // of declaration and both are created from it. Both start as roots, the child unturned and at
    // scale one.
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
    // To stay at world scale 1 under a parent scaled by 2, the child needs the local scale 1 / 2 =
    // 0.5.
    ExpectNear(child->transform->LocalScale(), {0.5f, 0.5f, 0.5f});
}

TEST_F(TransformTest, ReparentKeepingTheLocalPlacement) {
    child->transform->SetParent(parent->transform, false);
    ExpectNear(child->transform->LocalPosition(), {1, 2, 3});
    // Rotated 90 degrees about y and scaled by 2: local (1,2,3) -> (6,4,-2) + (10,0,5).
    ExpectNear(child->transform->Position(), {16, 4, 3});
    // The child has no turn of its own, so its forward is the parent's: 90 degrees about y take +z
    // to +x.
    ExpectNear(child->transform->Forward(), {1, 0, 0});
}

TEST_F(TransformTest, RootsAndSiblingOrder) {
    EXPECT_EQ(scene.Roots().size(), 2u);
    GameObject* a = scene.CreateObject("a", parent->transform);
    GameObject* b = scene.CreateObject("b", parent->transform);
    child->transform->SetParent(parent->transform);
    EXPECT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(child->transform->GetSiblingIndex(), 2);
    // The children were a, b, child; this makes them child, a, b, and moving a to the end then
    // gives child, b, a.
    child->transform->SetAsFirstSibling();
    EXPECT_EQ(parent->transform->GetChild(0), child->transform);
    EXPECT_EQ(a->transform->GetSiblingIndex(), 1);
    a->transform->SetAsLastSibling();
    EXPECT_EQ(parent->transform->GetChild(2), a->transform);
    EXPECT_EQ(b->transform->GetSiblingIndex(), 1);
    child->transform->SetParent(nullptr);
    EXPECT_EQ(scene.Roots().size(), 2u);
    // Both SetParent calls leave the second argument at its default. The same mode on the way in
    // and out brings the child back to where it began.
    ExpectNear(child->transform->Position(), {1, 2, 3});
}

// Objects found by name come in hierarchy order whatever their addresses: each root in order,
// a parent before its children, children in sibling order, inactive ones too.
TEST_F(TransformTest, ObjectsFoundByNameComeInHierarchyOrder) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 40; ++i)  // many, so an order by address would show
        made.push_back(scene.CreateObject("x", i % 2 ? parent->transform : child->transform));
    made.push_back(scene.CreateObject("x"));
    made.back()->SetActive(false);
    GameObject* first = scene.CreateObject("x", parent->transform);
    first->transform->SetAsFirstSibling();
    std::vector<GameObject*> expected{first};
    // The fixture's parent was created before its child, so the odd-numbered objects under the
    // former precede the even-numbered ones under the latter. With the one moved to the front and
    // the inactive root at the end, 1 + 20 + 20 + 1 = 42 are expected.
    for (int i = 1; i < 40; i += 2) expected.push_back(made[static_cast<size_t>(i)]);
    for (int i = 0; i < 40; i += 2) expected.push_back(made[static_cast<size_t>(i)]);
    expected.push_back(made.back());
    EXPECT_EQ(scene.FindAllNamed("x"), expected);
    EXPECT_TRUE(scene.FindAllNamed("none").empty());
}

TEST_F(TransformTest, InverseTransformPointUndoesTransformPoint) {
    Vector3 local{0.3f, -1.f, 4.f};
    // The point goes out to about (18, -2, 4.4) in the world: scaled by 2, turned, then moved by
    // (10, 0, 5).
    ExpectNear(parent->transform->InverseTransformPoint(parent->transform->TransformPoint(local)),
               local);
}

}  // namespace

namespace {

// World values as walking up the parents gives them, for comparing with what a transform keeps.
Vector3 WalkedPosition(const Transform* t) {
    // Walks one level itself and leaves the levels above to the parent's TransformPoint, whereas
    // WalkedRotation goes all the way up by recursion.
    return t->Parent() ? t->Parent()->TransformPoint(t->LocalPosition()) : t->LocalPosition();
}
Quaternion WalkedRotation(const Transform* t) {
    // The parent's rotation stands on the left, so the local turn is applied first; swapping the
    // factors would give another rotation.
    return t->Parent() ? WalkedRotation(t->Parent()) * t->LocalRotation() : t->LocalRotation();
}

void ExpectExactlyWalked(const Transform* t) {
    // Compared with ==, so no rounding difference is tolerated, though 0 and -0 still count as
    // equal.
    Vector3 p = t->Position(), w = WalkedPosition(t);
    EXPECT_EQ(p.x, w.x);
    EXPECT_EQ(p.y, w.y);
    EXPECT_EQ(p.z, w.z);
    Quaternion q = t->Rotation(), r = WalkedRotation(t);
    EXPECT_EQ(q.x, r.x);
    EXPECT_EQ(q.y, r.y);
    EXPECT_EQ(q.z, r.z);
    EXPECT_EQ(q.w, r.w);
}

TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAboveThem) {
    GameObject* grandchild = scene.CreateObject("grandchild");
    grandchild->transform->SetParent(child->transform, false);
    grandchild->transform->SetLocalPosition({0.5f, 0.25f, -1});
    child->transform->SetParent(parent->transform, false);
    ExpectExactlyWalked(grandchild->transform);

    // Each change of an ancestor, read in between, so that the old values had been kept.
    parent->transform->SetLocalPosition({-3, 1, 7});
    ExpectExactlyWalked(grandchild->transform);
    parent->transform->SetLocalRotation(Quaternion::Euler(10, 30, 0));
    ExpectExactlyWalked(grandchild->transform);
    parent->transform->SetLocalScale({1, 3, 0.5f});
    ExpectExactlyWalked(grandchild->transform);
    // Child and grandchild have no turn and scale one at this point, so the parent's scale arrives
    // unchanged.
    ExpectNear(grandchild->transform->LossyScale(), {1, 3, 0.5f});
    child->transform->SetLocalEulerAngles({0, 45, 0});
    ExpectExactlyWalked(grandchild->transform);
    child->transform->SetPosition({2, 0, 2});
    ExpectExactlyWalked(grandchild->transform);
    ExpectNear(child->transform->Position(), {2, 0, 2});
    // A new parent, and back to a root.
    GameObject* other = scene.CreateObject("other");
    other->transform->SetPosition({100, 0, 0});
    child->transform->SetParent(other->transform, false);
    ExpectExactlyWalked(grandchild->transform);
    child->transform->SetParent(nullptr, false);
    ExpectExactlyWalked(grandchild->transform);
    // The grandchild's local position was set once at the start, and no change above it may have
    // altered it.
    ExpectNear(grandchild->transform->Position(),
               child->transform->TransformPoint({0.5f, 0.25f, -1}));
}

TEST_F(TransformTest, WorldVersionMovesOnlyWithTheWorldPlacement) {
    child->transform->SetParent(parent->transform, false);
    GameObject* sibling = scene.CreateObject("sibling", parent->transform);
    auto seen = [&] {
        child->transform->Position();  // read, as a mirroring system does
        return child->transform->WorldVersion();
    };
    uint32_t before = seen();
    EXPECT_EQ(seen(), before) << "reading changes nothing";
    sibling->transform->SetLocalPosition({5, 5, 5});
    // The child stands before its sibling, so this really changes the order.
    child->transform->SetAsLastSibling();
    EXPECT_EQ(seen(), before) << "a sibling's move and the sibling order leave it in place";
    parent->transform->SetLocalRotation(Quaternion::Euler(0, 10, 0));
    uint32_t afterParent = seen();
    EXPECT_NE(afterParent, before);
    // Scale alone counts as well: the child's world position and rotation stay the same here.
    child->transform->SetLocalScale({2, 2, 2});
    EXPECT_NE(seen(), afterParent);
}

// A placement that only moves (the identity rotation, a scale of one) skips the turn and the
// division: every point, zeros of either sign and the non-finite included, must still come out
// as the general arithmetic gives it, bit for bit, both ways.
TEST_F(TransformTest, APlacementThatOnlyMovesGivesTheGeneralArithmeticBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {0.f, -0.f, 1.5f, -2.25f, 1e-30f, -3e20f, 3e38f, inf};
    // Compares the raw bits because == would take 0 and -0 as equal and would fail on a NaN even
    // when both sides agree.
    auto bits = [](const Vector3& v) { return std::bit_cast<std::array<uint32_t, 3>>(v); };
    const Quaternion identity{0, 0, 0, 1};
    const Vector3 one{1, 1, 1};
    GameObject* mover = scene.CreateObject("mover");
    for (float px : {0.f, -0.f, 7.f})
        for (float pz : {-0.f, -1.75f}) {
            // The sign of a zero offset matters: -0 + 0 gives 0, while -0 + -0 stays -0, so
            // skipping the addition for a zero offset could change the bits.
            const Vector3 at{px, -0.f, pz};
            mover->transform->SetLocalPosition(at);
            for (float x : values)
                for (float y : values)
                    for (float z : values) {
                        const Vector3 v{x, y, z};
                        SCOPED_TRACE(testing::Message() << x << " " << y << " " << z);
                        EXPECT_EQ(bits(mover->transform->TransformPoint(v)),
                                  bits(identity * Vector3::Scale(one, v) + at));
                        // The way back undoes the steps in reverse: first the move, then the turn,
                        // then the scale.
                        Vector3 back = identity.Inverse() * (v - at);
                        EXPECT_EQ(bits(mover->transform->InverseTransformPoint(v)),
                                  bits({back.x / 1.f, back.y / 1.f, back.z / 1.f}));
                    }
        }
    // Under a parent that only moves, with a turned and scaled child: the world position as the
    // general arithmetic walks it up, level by level, and back.
    GameObject* turned = scene.CreateObject("turned", mover->transform);
    turned->transform->SetLocalRotation(Quaternion::Euler(0, 35, 0));
    turned->transform->SetLocalScale({2, 1, 2});
    GameObject* leaf = scene.CreateObject("leaf", turned->transform);
    auto generalUp = [](const Transform* t, Vector3 p) {
        // Applies scale, turn and move at each level and ends after the root. It starts with the
        // leaf's parent, as the leaf's local position is already in that parent's space.
        for (; t; t = t->Parent())
            p = t->LocalRotation() * Vector3::Scale(t->LocalScale(), p) + t->LocalPosition();
        return p;
    };
    for (float y : values) {
        SCOPED_TRACE(y);
        leaf->transform->SetLocalPosition({1.25f, y, -0.f});
        Vector3 world = generalUp(turned->transform, leaf->transform->LocalPosition());
        EXPECT_EQ(bits(leaf->transform->Position()), bits(world));
        Vector3 back = identity.Inverse() * (world - mover->transform->LocalPosition());
        EXPECT_EQ(bits(mover->transform->InverseTransformPoint(world)),
                  bits({back.x / 1.f, back.y / 1.f, back.z / 1.f}));
    }
}

TEST_F(TransformTest, PuttingATransformWhereItAlreadyIsChangesNothing) {
    child->transform->SetParent(parent->transform, false);
    GameObject* grandchild = scene.CreateObject("grandchild", child->transform);
    grandchild->transform->SetLocalPosition({0, 1, 0});
    auto seen = [&] {
        grandchild->transform->Position();
        return grandchild->transform->WorldVersion();
    };
    // As an agent standing still does every frame: its own place, in world coordinates.
    Vector3 at{4.25f, 0.5f, -3};
    // Under the fixture's parent this world position becomes about (4, 0.25, -2.875) locally.
    // Setting it again computes the same local bits, and that is what lets the setter leave the
    // version alone, down to the grandchild.
    child->transform->SetPosition(at);
    Quaternion facing = Quaternion::Euler(0, 33, 0);
    child->transform->SetRotation(facing);
    uint32_t before = seen();
    for (int frame = 0; frame < 3; ++frame) {
        child->transform->SetPosition(at);
        child->transform->SetRotation(facing);
        EXPECT_EQ(seen(), before) << "the same local bits: nothing moved";
        ExpectExactlyWalked(grandchild->transform);
    }
    child->transform->SetPosition({4.25f, 0.5f, -2.5f});
    EXPECT_NE(seen(), before);
    ExpectExactlyWalked(grandchild->transform);

    // Bits, not numbers: a negative zero is a change.
    GameObject* root = scene.CreateObject("root");
    root->transform->SetPosition({0, 0, 0});
    root->transform->Position();
    uint32_t zero = root->transform->WorldVersion();
    root->transform->SetPosition({-0.f, 0, 0});
    EXPECT_NE(root->transform->WorldVersion(), zero);
    // An equality check could not tell -0 from 0, so the sign bit shows that the new value was
    // really stored.
    EXPECT_TRUE(std::signbit(root->transform->LocalPosition().x));
}

}  // namespace
