/*
 * Steps tweens by hand with fixed frame times and compares what they write with the value due at
 * that moment. The first tests own a manager each, and pair a tween on a plain variable with a
 * twin that goes through lambdas. The transform tests step the global manager instead, whose
 * tweens would outlive a test if they were not cleared after it. Nothing moves between calls to
 * Update, so the expected values follow from the number of steps taken.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/VectorExpect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

struct TargetCase {
    const char* name;
    Ease ease;
    int loops;
    LoopType loopType;
    bool relative;
    float delay;
};

class TypedTargetAgainstSetter : public testing::TestWithParam<TargetCase> {};

// A tween written straight into a field must show, frame by frame, exactly what the same tween
// through a getter and a setter shows: the fast step and the general one agree in every case.
TEST_P(TypedTargetAgainstSetter, ShowsTheSameValueEveryFrame) {
    const TargetCase& c = GetParam();
    TweenManager tweens;
    float typed = 2.f, viaSetter = 2.f;
    Vector3 typedPoint{1, 2, 3}, setterPoint{1, 2, 3};
    auto setUp = [&](Tween t) {
        t.SetEase(c.ease).SetLoops(c.loops, c.loopType).SetRelative(c.relative).SetDelay(c.delay);
    };
    setUp(tweens.To(&typed, 5.f, 0.3f));
    setUp(tweens.To([&] { return viaSetter; }, [&](float v) { viaSetter = v; }, 5.f, 0.3f));
    setUp(tweens.To(&typedPoint, Vector3{4, 0, -2}, 0.3f));
    setUp(tweens.To([&] { return setterPoint; }, [&](Vector3 v) { setterPoint = v; },
                    Vector3{4, 0, -2}, 0.3f));
    // 90 frames of 1/60 s make 1.5 s. The longest finite case needs 3 * 0.3 = 0.9 s, so the value
    // left standing after the end is compared too.
    for (int frame = 0; frame < 90; ++frame) {
        tweens.Update(1.f / 60.f, 1.f / 60.f);
        // Exact equality with no tolerance: even a rounding difference between the two paths
        // fails, at the first frame that shows it.
        ASSERT_EQ(typed, viaSetter) << "frame " << frame;
        ASSERT_EQ(typedPoint.x, setterPoint.x) << "frame " << frame;
        ASSERT_EQ(typedPoint.y, setterPoint.y) << "frame " << frame;
        ASSERT_EQ(typedPoint.z, setterPoint.z) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedTargetAgainstSetter,
    testing::Values(TargetCase{"Once", Ease::OutQuad, 1, LoopType::Restart, false, 0.f},
                    TargetCase{"Yoyo", Ease::OutBack, -1, LoopType::Yoyo, false, 0.f},
                    TargetCase{"Incremental", Ease::Linear, 3, LoopType::Incremental, false, 0.f},
                    TargetCase{"RelativeDelayed", Ease::Flash, 2, LoopType::Restart, true, 0.2f}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

TEST(TypedTarget, MissingFieldIsLeftAloneAndTheTweenStillCompletes) {
    TweenManager tweens;
    bool done = false;
    // The cast gives the null pointer a field type to select the overload by. Ten frames are about
    // 0.167 s, enough for the 0.1 s tween to end.
    tweens.To(static_cast<float*>(nullptr), 1.f, 0.1f).OnComplete([&] { done = true; });
    for (int i = 0; i < 10; ++i) tweens.Update(1.f / 60.f, 1.f / 60.f);
    EXPECT_TRUE(done);
}

class TransformTargetTest : public testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so the tweens are dropped while the scene
    // they move still exists.
    void TearDown() override { TweenManager::Global().Clear(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) TweenManager::Global().Update(0.05f, 0.05f);
    }

    Scene scene{"Main"};
    GameObject* parent = scene.CreateObject("parent");
    GameObject* object = scene.CreateObject("object", parent->transform);
};

// The local moves write the transform through its own setters, so the world pose that the
// rest of the game reads follows.
TEST_F(TransformTargetTest, LocalMovesScalesAndTurnsReachTheWorldPose) {
    parent->transform->SetPosition({10, 0, 0});
    Transform* t = object->transform;
    TransformTweens::LocalMove(t, {0, 2, 0}, 0.5f).SetEase(Ease::Linear);
    TransformTweens::Scale(t, 3.f, 0.5f).SetEase(Ease::Linear);
    TransformTweens::LocalRotate(t, Quaternion::Euler(0, 90, 0), 0.5f).SetEase(Ease::Linear);
    // Five steps of 0.05 s are half of each 0.5 s tween: local y is 1 of 2 with the parent's x of
    // 10 added, and the scale is midway from 1 to 3.
    Step(5);
    ExpectNear(t->Position(), {10, 1, 0});
    ExpectNear(t->LossyScale(), {2, 2, 2});
    Step(5);
    ExpectNear(t->Position(), {10, 2, 0});
    ExpectNear(t->LocalScale(), {3, 3, 3});
    EXPECT_NEAR(Quaternion::Angle(t->Rotation(), Quaternion::Euler(0, 90, 0)), 0.f, 1e-2f);
}

TEST_F(TransformTargetTest, TweensOfADestroyedObjectStopWithoutTouchingIt) {
    Transform* t = object->transform;
    std::vector<Tween> made = {TransformTweens::LocalMove(t, {0, 2, 0}, 1.f),
                               TransformTweens::Scale(t, 3.f, 1.f),
                               TransformTweens::LocalRotate(t, Quaternion::Euler(0, 90, 0), 1.f)};
    // Four steps in all cover 0.2 s of 1 s, so the tweens cannot have stopped merely by
    // completing.
    Step(2);
    scene.Destroy(object);
    scene.RunEndOfFrame();
    Step(2);
    for (const Tween& tween : made) EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(TweenManager::Global().ActiveCount(), 0u);
}

}  // namespace
