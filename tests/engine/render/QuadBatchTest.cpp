/*
 * Records quads into a QuadBatch and inspects the vertices, runs and groups it produces, with no
 * graphics context involved. Draw calls append triangles; neighbouring ones with the same texture
 * and clip join into one run, and world quads are further collected into groups. The tests cover
 * this merging, the mapping from image to screen, partial radial fills, clip nesting and world
 * anchors. Screen y grows upward while image y grows downward, which shapes many of the expected
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/QuadBatch.h"

using namespace engine;

namespace {

// The first number is the texture id that the runs report. The textures are plain values that
// nothing uploads or samples.
constexpr Texture kTextureA{7, 4, 4};
constexpr Texture kTextureB{9, 4, 4};

// Area of the triangles of a run, in screen units.
float RunArea(const QuadBatch& batch, const QuadBatch::Run& run) {
    float area = 0;
    const auto& v = batch.Vertices();
    // Vertices are not indexed: each three in a row form a triangle.
    for (uint32_t i = run.first; i < run.first + run.count; i += 3) {
        Vector3 a = v[i].base, b = v[i + 1].base, c = v[i + 2].base;
        // Half the absolute cross product of two edges, so triangles count the same whichever way
        // they are wound.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST(QuadBatchScreen, MergesEqualTexturesAndSplitsOnAChange) {
    QuadBatch batch;
    batch.DrawScreenQuad({0, 0, 10, 10}, Rect::Unit(), kTextureA, Color::White());
    batch.DrawScreenQuad({20, 0, 10, 10}, Rect::Unit(), kTextureA, Color::White());
    batch.DrawScreenQuad({40, 0, 10, 10}, Rect::Unit(), kTextureB, Color::White());
    batch.DrawScreenRect({60, 0, 10, 10}, Color::Black());
    batch.DrawScreenRect({80, 0, 10, 10}, Color::Clear());  // invisible: dropped

    ASSERT_EQ(batch.ScreenRuns().size(), 3u);
    EXPECT_EQ(batch.ScreenRuns()[0].texture, 7u);
    // Two quads of two triangles each, 12 vertices, in a single run.
    EXPECT_EQ(batch.ScreenRuns()[0].count, 12u);
    EXPECT_EQ(batch.ScreenRuns()[1].texture, 9u);
    EXPECT_EQ(batch.ScreenRuns()[2].texture, 0u) << "a plain rectangle has no texture";
    // Counts quads, not runs: the two merged ones count separately and the invisible one not at
    // all.
    EXPECT_EQ(batch.ItemCount(), 4);
    EXPECT_TRUE(batch.WorldRuns().empty());

    batch.Clear();
    EXPECT_TRUE(batch.Empty());
    EXPECT_TRUE(batch.ScreenRuns().empty());
}

TEST(QuadBatchScreen, ShowsTheImageUprightWithItsTopRowAtTheTop) {
    QuadBatch batch;
    Rect uv{0.25f, 0.5f, 0.5f, 0.25f};  // from the image's top-left, y down
    batch.DrawScreenQuad({100, 200, 40, 20}, uv, kTextureA, Color::White());
    for (const QuadBatch::Vertex& v : batch.Vertices()) {
        // 120 and 210 are the middle of the quad, which spans 100 to 140 and 200 to 220, so each
        // corner falls clearly on one side.
        bool right = v.base.x > 120, top = v.base.y > 210;
        EXPECT_FLOAT_EQ(v.uv.x, right ? 0.75f : 0.25f);
        // The uv rectangle spans 0.5 to 0.75 downward in the image, so the upper screen edge takes
        // the smaller value.
        EXPECT_FLOAT_EQ(v.uv.y, top ? 0.5f : 0.75f);
    }
}

struct RadialCase {
    float fraction;
    // Equal to the clamped fraction in the cases below: -1 draws nothing and 3 draws the full
    // quad.
    float areaShare;  // of the whole rectangle
};

void PrintTo(const RadialCase& c, std::ostream* os) {
    *os << "fraction " << c.fraction;
}

class QuadBatchRadial : public ::testing::TestWithParam<RadialCase> {};

TEST_P(QuadBatchRadial, CoversTheSweptShareOfTheQuad) {
    QuadBatch batch;
    batch.DrawScreenRadial({0, 0, 20, 10}, Rect::Unit(), kTextureA, Color::White(),
                           GetParam().fraction);
    // An empty fill leaves no run at all, so indexing the first one would be out of range.
    float area = batch.ScreenRuns().empty() ? 0 : RunArea(batch, batch.ScreenRuns()[0]);
    // The quad is 20 by 10, area 200. At 0.125 the sweep reaches the upper-right corner, leaving a
    // triangle of base 10 and height 5, area 25 or one eighth. A true 45 degree ray would meet the
    // top edge earlier, so the sweep is stretched with the rectangle.
    EXPECT_NEAR(area, GetParam().areaShare * 200, 1e-3f);
}

// On a square the swept share equals the fraction at the corners and the half; between them
// it is not linear, so those are the points to pin.
INSTANTIATE_TEST_SUITE_P(Fractions, QuadBatchRadial,
                         ::testing::Values(RadialCase{0, 0}, RadialCase{-1, 0},
                                           RadialCase{0.125f, 0.125f}, RadialCase{0.25f, 0.25f},
                                           RadialCase{0.5f, 0.5f}, RadialCase{0.875f, 0.875f},
                                           RadialCase{1, 1}, RadialCase{3, 1}));

TEST(QuadBatchRadial, StartsAtTwelveOClockAndTurnsClockwise) {
    QuadBatch batch;
    // A bare fraction, with no start or direction, means from the top and clockwise.
    batch.DrawScreenRadial({0, 0, 10, 10}, Rect::Unit(), kTextureA, Color::White(), 0.25f);
    // A quarter turn from the top keeps the upper-right quarter of the square.
    for (const QuadBatch::Vertex& v : batch.Vertices()) {
        EXPECT_GE(v.base.x, 5 - 1e-4f);
        EXPECT_GE(v.base.y, 5 - 1e-4f);
    }
}

struct SweepCase {
    RadialFill::Start start;
    bool clockwise;
    bool right, top;  // the quarter of the square that a quarter turn keeps
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    // Indexed by the enum's numeric value, so the order of the names has to follow the order of
    // RadialFill::Start.
    static const char* kStarts[] = {"bottom", "right", "top", "left"};
    *os << "from the " << kStarts[static_cast<int>(c.start)]
        << (c.clockwise ? ", clockwise" : ", counter-clockwise");
}

class QuadBatchSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(QuadBatchSweep, AQuarterTurnKeepsItsQuarterWithThePictureUpright) {
    const SweepCase& c = GetParam();
    QuadBatch batch;
    batch.DrawScreenRadial({0, 0, 10, 10}, Rect::Unit(), kTextureA, Color::White(),
                           RadialFill(0.25f, c.start, c.clockwise));
    ASSERT_EQ(batch.ScreenRuns().size(), 1u);
    // A quarter of the 10 by 10 square. Together with the bounds on each vertex below, this shows
    // that the right quarter is covered and covered fully.
    EXPECT_NEAR(RunArea(batch, batch.ScreenRuns()[0]), 25, 1e-3f);
    for (const QuadBatch::Vertex& v : batch.Vertices()) {
        if (c.right)
            EXPECT_GE(v.base.x, 5 - 1e-4f);
        else
            EXPECT_LE(v.base.x, 5 + 1e-4f);
        if (c.top)
            EXPECT_GE(v.base.y, 5 - 1e-4f);
        else
            EXPECT_LE(v.base.y, 5 + 1e-4f);
        // Wherever the sweep starts, each point shows the picture's texel for that point.
        EXPECT_NEAR(v.uv.x, v.base.x / 10, 1e-5f);
        // Flipped because v runs down the image: a point at the screen's y = 10 shows the top row,
        // v = 0. Turning the start side must not turn the picture with it.
        EXPECT_NEAR(v.uv.y, 1 - v.base.y / 10, 1e-5f);
    }
}

// Each of the four starts runs in both directions. From the right, for example, clockwise goes
// down into the lower-right quarter and counter-clockwise goes up into the upper-right one.
INSTANTIATE_TEST_SUITE_P(Starts, QuadBatchSweep,
                         ::testing::Values(SweepCase{RadialFill::Start::Top, true, true, true},
                                           SweepCase{RadialFill::Start::Top, false, false, true},
                                           SweepCase{RadialFill::Start::Right, true, true, false},
                                           SweepCase{RadialFill::Start::Right, false, true, true},
                                           SweepCase{RadialFill::Start::Bottom, true, false, false},
                                           SweepCase{RadialFill::Start::Bottom, false, true, false},
                                           SweepCase{RadialFill::Start::Left, true, false, true},
                                           SweepCase{RadialFill::Start::Left, false, false,
                                                     false}));

TEST(QuadBatchSweep, PassesTheCornersItReachesFromAnySide) {
    // Three eighths from the left, counter-clockwise: down past the lower-left corner to the
    // middle of the bottom, then on to the lower-right corner's half.
    QuadBatch batch;
    batch.DrawScreenRadial({0, 0, 10, 10}, Rect::Unit(), kTextureA, Color::White(),
                           RadialFill(0.375f, RadialFill::Start::Left, false));
    // Three of the square's eight equal triangles, 3 * 12.5 = 37.5.
    EXPECT_NEAR(RunArea(batch, batch.ScreenRuns()[0]), 37.5f, 1e-3f);
    bool lowerLeft = false, lowerRight = false;
    for (const QuadBatch::Vertex& v : batch.Vertices()) {
        // Both corners must appear as vertices. Without one, a straight edge would cut across the
        // corner and lose area.
        lowerLeft |= v.base.x < 1e-4f && v.base.y < 1e-4f;
        lowerRight |= v.base.x > 10 - 1e-4f && v.base.y < 1e-4f;
        // The sweep starts at mid-height and goes down, so nothing may lie above y = 5.
        EXPECT_LE(v.base.y, 5 + 1e-4f);
    }
    EXPECT_TRUE(lowerLeft);
    EXPECT_TRUE(lowerRight);
}

TEST(QuadBatchScreen, ClipsIntersectAndEndWithTheirPop) {
    QuadBatch batch;
    batch.PushClip({0, 0, 100, 100});
    batch.PushClip({50, 50, 100, 100});
    // This rectangle lies outside the active clip, yet it still gets a run: the batch records the
    // clip and leaves the cutting to drawing.
    batch.DrawScreenRect({0, 0, 10, 10}, Color::White());
    batch.PopClip();
    batch.DrawScreenRect({0, 0, 10, 10}, Color::White());
    batch.PopClip();
    batch.DrawScreenRect({0, 0, 10, 10}, Color::White());

    ASSERT_EQ(batch.ScreenRuns().size(), 3u);
    EXPECT_TRUE(batch.ScreenRuns()[0].clipped);
    // The outer clip ends at 100 and the inner begins at 50, which leaves 50 by 50 in common.
    EXPECT_EQ(batch.ScreenRuns()[0].clip, (Rect{50, 50, 50, 50}));
    // All three rectangles are untextured, so only the change of clip splits them. After one pop
    // the outer clip is back in full.
    EXPECT_EQ(batch.ScreenRuns()[1].clip, (Rect{0, 0, 100, 100}));
    EXPECT_FALSE(batch.ScreenRuns()[2].clipped);
}

TEST(QuadBatchWorld, BillboardsKeepTheirAnchorAndOffsetInCameraUnits) {
    QuadBatch batch;
    batch.DrawWorldQuad(Vector3{1, 2, 3}, Vector2{2, 1}, Rect::Unit(), kTextureA, Color::White());
    ASSERT_EQ(batch.Vertices().size(), 6u);
    for (const QuadBatch::Vertex& v : batch.Vertices()) {
        // All six vertices carry the same anchor; the corners differ only in their offset, so a
        // camera can turn the quad without new vertices.
        EXPECT_EQ(v.base, (Vector3{1, 2, 3}));
        // Offsets are half the size, 2 by 1, measured from the centre.
        EXPECT_FLOAT_EQ(std::fabs(v.offset.x), 1);
        EXPECT_FLOAT_EQ(std::fabs(v.offset.y), 0.5f);
    }
    ASSERT_EQ(batch.WorldGroups().size(), 1u);
    EXPECT_TRUE(batch.ScreenRuns().empty());
}

TEST(QuadBatchWorld, ACanvasIsOneGroupAndLooseQuadsAreTheirOwn) {
    QuadBatch batch;
    // Has the same texture as the canvas that follows, so a batch that merged by texture alone
    // would join the two.
    batch.DrawWorldQuad(Vector3{0, 0, 5}, Vector2{1, 1}, Rect::Unit(), kTextureA, Color::White());
    batch.BeginWorldGroup({0, 1, 0});
    batch.DrawWorldQuad(Vector3{0, 1, 0}, Vector2{1, 1}, Rect::Unit(), kTextureA, Color::White());
    batch.DrawWorldQuad(Vector3{0, 1, 0}, Vector2{1, 1}, Rect::Unit(), kTextureA, Color::White());
    batch.DrawWorldRadial(Vector3{0, 1, 0}, Rect{-1, -1, 2, 2}, Rect::Unit(), kTextureB,
                          Color::White(), 0.5f);
    batch.EndWorldGroup();
    batch.DrawWorldQuad({Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{1, 1, 0}, Vector3{0, 1, 0}},
                        Rect::Unit(), kTextureA, Color::White());

    const auto& groups = batch.WorldGroups();
    // The loose quad, the canvas with its three draws, and the quad with fixed corners.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].endRun - groups[0].firstRun, 1u);
    EXPECT_EQ(groups[1].anchor, (Vector3{0, 1, 0}));
    EXPECT_EQ(groups[1].endRun - groups[1].firstRun, 2u) << "two quads of A merge, then B";
    EXPECT_EQ(groups[2].anchor, (Vector3{0.5f, 0.5f, 0})) << "fixed corners anchor at their middle";
    // Run ranges are half-open and follow one another, so the end of one group is the start of the
    // next.
    EXPECT_EQ(groups[2].firstRun, groups[1].endRun) << "no run spans two groups";
}

}  // namespace
