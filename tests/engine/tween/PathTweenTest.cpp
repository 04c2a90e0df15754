#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include <algorithm>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenManager.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;
using engine::Vector3;

namespace {

// A point that starts at the origin; the path goes 1 along x, then 3 up: 4 long in all.
class PathTweenTest : public testing::Test {
  protected:
    // The start is not listed in points; the tween reads it through the getter.
    Tween MakePath(float duration, std::vector<Vector3> points = {{1, 0, 0}, {1, 3, 0}}) {
        return tweens.Path([this] { return position; }, [this](Vector3 p) { position = p; },
                           std::move(points), duration);
    }
    void Step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) tweens.Update(dt, dt);
    }

    TweenManager tweens;
    Vector3 position{0, 0, 0};
};

struct PathCase {
    float time;
    Vector3 expected;
};

// Adds only the parameter interface, as TestWithParam would bring in a second testing::Test base.
class PathAtFractions : public PathTweenTest, public testing::WithParamInterface<PathCase> {};

TEST_P(PathAtFractions, MovesAtConstantSpeedByLength) {
    MakePath(1.f).SetEase(Ease::Linear);
    Step(GetParam().time);
    ExpectNear(position, GetParam().expected);
}

// At 0.5 the point has gone 0.5 * 4 = 2: 1 along x, then 1 up. Equal time for each segment would
// leave it at (1, 0, 0).
INSTANTIATE_TEST_SUITE_P(Table, PathAtFractions,
                         testing::Values(PathCase{0.125f, {0.5f, 0, 0}}, PathCase{0.25f, {1, 0, 0}},
                                         PathCase{0.5f, {1, 1, 0}}, PathCase{0.875f, {1, 2.5f, 0}},
                                         PathCase{1.f, {1, 3, 0}}));

TEST_F(PathTweenTest, StartsFromWhereTheTargetIsWhenItFirstPlays) {
    MakePath(1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    position = {1, -1, 0};  // moved during the delay: the path is now 1 + 3 long
    Step(0.25f);
    // A quarter of the new length of 4 is 1, from y -1 up to 0.
    Step(0.25f);
    ExpectNear(position, {1, 0, 0});
    Step(0.75f);
    ExpectNear(position, {1, 3, 0});
}

TEST_F(PathTweenTest, TheEaseShapesTheWholePath) {
    MakePath(1.f).SetEase(Ease::InQuad);
    Step(0.5f);  // a quarter of the length
    ExpectNear(position, {1, 0, 0});
}

TEST_F(PathTweenTest, OvershootRunsOnAlongTheLastSegment) {
    MakePath(1.f).SetEase(Ease::Flash);
    Step(0.75f);
    Step(0.0625f);  // 0.8125: past the peak, still beyond the end
    EXPECT_GT(position.y, 3.f);
    EXPECT_NEAR(position.x, 1.f, 1e-5f);
    Step(0.1875f);
    ExpectNear(position, {1, 3, 0});
}

TEST_F(PathTweenTest, IncrementalLoopsContinueFromTheLastEnd) {
    MakePath(1.f).SetEase(Ease::Linear).SetLoops(2, LoopType::Incremental);
    Step(1.25f);
    // The first loop ends at (1, 3, 0), and a quarter of the second adds (1, 0, 0).
    ExpectNear(position, {2, 3, 0});
}

TEST_F(PathTweenTest, RelativePointsAreOffsetsFromTheStart) {
    position = {10, 0, 10};
    MakePath(1.f).SetEase(Ease::Linear).SetRelative();
    Step(0.5f);
    // The points become (11, 0, 10) and (11, 3, 10); half the length is 1 along x and 1 up.
    ExpectNear(position, {11, 1, 10});
}

TEST_F(PathTweenTest, RepeatedAndZeroLengthPointsAreHarmless) {
    // The first and last segments have no length, so interpolating by distance inside them would
    // divide by zero.
    MakePath(1.f, {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}}).SetEase(Ease::Linear);
    Step(0.5f);
    ExpectNear(position, {1, 0, 0});
    Step(0.5f);
    ExpectNear(position, {2, 0, 0});

    // Here the whole path has no length, as its one point is the start.
    Vector3 still{5, 5, 5};
    tweens.Path([&] { return still; }, [&](Vector3 p) { still = p; }, {{5, 5, 5}}, 1.f);
    Step(0.5f);
    ExpectNear(still, {5, 5, 5});
}

// The point along the path by a plain search of the whole path for the segment, which the
// tween's search from the last segment must match wherever the progress goes: on, back, in a
// jump, across zero-length segments and repeated points.
Vector3 PointByFullSearch(const std::vector<Vector3>& path, float eased) {
    std::vector<float> cumulative(path.size(), 0.f);
    for (size_t i = 1; i < path.size(); ++i)
        cumulative[i] = cumulative[i - 1] + Vector3::Distance(path[i - 1], path[i]);
    float s = eased * cumulative.back();
    size_t i = static_cast<size_t>(std::upper_bound(cumulative.begin(), cumulative.end(), s) -
                                   cumulative.begin());
    float f = (s - cumulative[i - 1]) / (cumulative[i] - cumulative[i - 1]);
    return Vector3::Lerp(path[i - 1], path[i], f);
}

TEST_F(PathTweenTest, FindsTheSegmentWhereverTheProgressGoes) {
    // 8 long, with zero-length segments at 1, 3 and 6 and every boundary at a time that is a
    // power of two fraction, so that the point falls exactly on them too.
    const std::vector<Vector3> points = {{1, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 2, 0}, {1, 2, 0},
                                         {3, 2, 0}, {3, 2, 1}, {3, 2, 1}, {3, 2, 3}};
    std::vector<Vector3> path = {position};
    path.insert(path.end(), points.begin(), points.end());
    Tween tween = MakePath(1.f, points).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    const float times[] = {0.01f, 0.2f, 0.21f, 0.5f, 0.9f,   0.95f,  0.3f,  0.05f,  0.99f,
                           0.6f,  0.1f, 0.7f,  0.4f, 0.375f, 0.125f, 0.75f, 0.625f, 0.125f};
    for (bool jump : {false, true}) {
        for (float time : times) {
            SCOPED_TRACE(testing::Message() << time << (jump ? " by a jump" : " by steps"));
            if (jump) {
                tween.Goto(time, true);
            } else {
                Step(0.037f);
                time = tween.Elapsed(false);
                if (tween.CompletedLoops() % 2 == 1) time = 1.f - time;
            }
            if (time <= 0.f || time >= 1.f) continue;
            ExpectNear(position, PointByFullSearch(path, time), 1e-6f);
        }
    }
}

TEST_F(PathTweenTest, EmptyPathLeavesTheTargetWhereItIs) {
    position = {1, 2, 3};
    MakePath(1.f, {});
    Step(0.5f);
    ExpectNear(position, {1, 2, 3});
}

}  // namespace
