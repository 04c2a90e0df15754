/*
 * Checks how a canvas laid out for a 1080 x 1920 reference maps to screens of other sizes and
 * shapes. Each test sets a screen, builds rectangles in UI units, and compares their pixel
 * rectangles with the units times the scale factor. On a screen canvas world positions are pixels,
 * which lets the joystick test mix finger positions with transform positions. The later tests
 * cover what happens over time: a screen that changes under a finished layout, and a canvas
 * transform that other code has moved.
 */
#include <cmath>
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "UITestHelpers.h"

namespace uitest {
namespace {

using engine::Canvas;
using engine::Rect;
using engine::ScreenMatch;
using engine::UIRect;

// One screen and the pixels per UI unit expected on it.
struct ScaleCase {
    int width, height;
    ScreenMatch match;
    float scale;
};

class CanvasScaleFactor : public UIFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleFactor, ScalesTheReferenceLayoutToTheScreen) {
    const ScaleCase& c = GetParam();
    SetScreen(c.width, c.height);
    Canvas* canvas = MakeCanvas();
    canvas->screenMatch = c.match;
    // The factor comes from the ratios to the reference, width / 1080 and height / 1920. For 1536
    // x 2048 they are about 1.422 and 1.067: Shrink takes the smaller, so the canvas is 1440 x
    // 1920 units, while Width takes the first.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
    Vector2 size = canvas->Size();
    EXPECT_FLOAT_EQ(size.x, c.width / c.scale);
    EXPECT_FLOAT_EQ(size.y, c.height / c.scale);
    // The canvas covers the screen: its centre is the screen's centre.
    EXPECT_EQ(canvas->transform->Position(), (engine::Vector3{c.width / 2.f, c.height / 2.f, 0}));
}

// On the 1080 x 2340 screen the ratios are 1 and 1.21875, so Shrink gives 1 and Expand, which
// takes the larger, gives the same as Height.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleFactor,
    ::testing::Values(ScaleCase{1080, 1920, ScreenMatch::Shrink, 1},
                      ScaleCase{540, 960, ScreenMatch::Shrink, 0.5f},
                      ScaleCase{1080, 2340, ScreenMatch::Shrink, 1},
                      ScaleCase{1536, 2048, ScreenMatch::Shrink, 2048 / 1920.f},
                      ScaleCase{1080, 2340, ScreenMatch::Height, 2340 / 1920.f},
                      ScaleCase{1080, 2340, ScreenMatch::Expand, 2340 / 1920.f},
                      ScaleCase{1536, 2048, ScreenMatch::Width, 1536 / 1080.f}));

// The same HUD pieces on a small and on a tall phone.
struct HudScreen {
    int width, height;
    float scale;
};

class HudOnScreen : public UIFixture, public ::testing::WithParamInterface<HudScreen> {};
using CanvasTest = UIFixture;

TEST_P(HudOnScreen, RectanglesScaleAndKeepTheirAnchors) {
    const HudScreen& s = GetParam();
    SetScreen(s.width, s.height);
    Canvas* canvas = MakeCanvas();
    GameObject* gold = MakeRect("Gold", canvas->gameObject, {0.5f, 1}, {0, -100}, {400, 120});
    GameObject* drop = MakeRect("Drop", canvas->gameObject, {0, 0}, {0, 0}, {200, 100});
    // With the pivot in the lower left corner, the anchored position places that corner and not
    // the centre: 20 units in are 10 pixels on the small phone.
    drop->GetComponent<UIRect>()->SetPivot({0, 0});
    drop->GetComponent<UIRect>()->SetAnchoredPosition({20, 20});

    Rect r;
    ASSERT_TRUE(gold->GetComponent<UIRect>()->ScreenRect(r));
    EXPECT_FLOAT_EQ(r.width, 400 * s.scale);
    EXPECT_FLOAT_EQ(r.height, 120 * s.scale);
    EXPECT_FLOAT_EQ(r.Center().x, s.width / 2.f);
    // Screen y grows upwards, so the distance below the top is subtracted: 960 - 50 = 910 on the
    // small phone.
    EXPECT_FLOAT_EQ(r.Center().y, s.height - 100 * s.scale) << "100 units below the top";

    ASSERT_TRUE(drop->GetComponent<UIRect>()->ScreenRect(r));
    EXPECT_FLOAT_EQ(r.x, 20 * s.scale);
    EXPECT_FLOAT_EQ(r.y, 20 * s.scale);
    EXPECT_FLOAT_EQ(r.width, 200 * s.scale);
    EXPECT_FLOAT_EQ(gold->GetComponent<UIRect>()->PixelsPerUnit(), s.scale);
}

// A knob that keeps within `maxRadius` UI units of the background's centre, as the keeper's
// joystick does: the finger is in screen pixels, so the reach is converted with the
// background's pixels per unit.
class ReachKnob : public engine::Component, public engine::IDragHandler {
  public:
    // Must be set before the first drag, since OnDrag reads it unchecked.
    UIRect* background = nullptr;
    float maxRadius = 0;

    // Caps the finger's distance from the centre at the reach and keeps its direction. With 150
    // units at scale 0.5 the reach is 75 pixels, so a finger at (3000, 4000) from the centre, 5000
    // away, puts the knob at (45, 60).
    void OnDrag(const engine::PointerEventData& e) override {
        engine::Vector3 c3 = background->transform->Position();
        Vector2 center{c3.x, c3.y};
        Vector2 d = e.position - center;
        float reach = maxRadius * background->PixelsPerUnit();
        float r = std::min(d.Magnitude(), reach);
        Vector2 p = center + d.Normalized() * r;
        transform->SetPosition({p.x, p.y, 0});
    }
};

TEST_P(HudOnScreen, JoystickReachOnScreenIsTheBackgroundsRadius) {
    const HudScreen& s = GetParam();
    SetScreen(s.width, s.height);
    Canvas* canvas = MakeCanvas();
    GameObject* bg = MakeRect("RemoteBg", canvas->gameObject, {0.5f, 0}, {0, 400}, {300, 300});
    GameObject* core = MakeRect("Core", bg, {0.5f, 0.5f}, {0, 0}, {120, 120});
    auto* knob = core->AddComponent<ReachKnob>();
    knob->background = bg->GetComponent<UIRect>();
    knob->maxRadius = knob->background->Size().x / 2;  // 150 units, on every screen

    // The knob starts at the background's centre, so the finger's offset from the press is also
    // its offset from the centre.
    Vector2 start = Center(core);
    events.PointerDown(1, start);
    // One move is enough: it passes the drag threshold and delivers the drag itself. The 3-4-5
    // triangle makes the expected x share of the direction exactly 0.6.
    events.PointerMove(1, start + Vector2{3000, 4000});  // far beyond the rim, up and right

    Rect bgRect;
    ASSERT_TRUE(knob->background->ScreenRect(bgRect));
    Vector2 offset = Center(core) - bgRect.Center();
    EXPECT_NEAR(offset.Magnitude(), bgRect.width / 2, 1e-3f) << "the knob sits on the rim";
    EXPECT_NEAR(offset.x / offset.Magnitude(), 0.6f, 1e-5f) << "toward the finger";
    EXPECT_NEAR(bgRect.width / 2, 150 * s.scale, 1e-3f);
    // In UI units the offset is maxRadius whatever the screen.
    EXPECT_NEAR(
        Vector2(core->transform->LocalPosition().x, core->transform->LocalPosition().y).Magnitude(),
        150, 1e-3f);

    // Inside the rim the knob follows the finger exactly.
    Vector2 inside = bgRect.Center() + Vector2{0, -100 * s.scale};
    // 100 units from the centre are less than the 150 of the reach, so nothing is capped.
    events.PointerMove(1, inside);
    EXPECT_NEAR(Center(core).x, inside.x, 1e-3f);
    EXPECT_NEAR(Center(core).y, inside.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Phones, HudOnScreen,
                         ::testing::Values(HudScreen{540, 960, 0.5f}, HudScreen{1080, 2340, 1}));

TEST_F(CanvasTest, AScreenChangeKeepsAnchoredPositions) {
    Canvas* canvas = MakeCanvas();
    GameObject* gold = MakeRect("Gold", canvas->gameObject, {0.5f, 1}, {0, -100}, {400, 120});
    EXPECT_FLOAT_EQ(Center(gold).y, 1920 - 100);

    SetScreen(1080, 2340);
    // No update runs between the screen change and this read, so the layout must be brought up to
    // date by the measuring itself; the next change goes through UpdateLayout instead.
    EXPECT_FLOAT_EQ(Center(gold).y, 2340 - 100) << "measuring re-lays the canvas";
    SetScreen(540, 960);
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(Center(gold).y, 960 - 50);
    // Only the pixel position follows the screen. The position in units must not be rewritten, or
    // repeated screen changes would make it drift.
    EXPECT_EQ(gold->GetComponent<UIRect>()->AnchoredPosition(), (Vector2{0, -100}));
}

TEST_F(CanvasTest, AScreenCanvasMovedByAnythingElseIsPutBackAtItsNextUpdate) {
    Canvas* canvas = MakeCanvas();
    auto update = [&] {
        scene->RunStart();
        scene->RunUpdate();
    };
    update();
    const engine::Vector3 centre{540, 960, 0};
    auto expectInPlace = [&] {
        EXPECT_EQ(canvas->transform->Position(), centre);
        EXPECT_EQ(canvas->transform->LocalScale(), engine::Vector3::One());
        EXPECT_EQ(canvas->transform->Rotation(), engine::Quaternion::Identity());
    };
    expectInPlace();
    // An update that finds the canvas in place must not write its transform: a write would raise
    // the version and make whatever depends on it recompute for nothing.
    uint32_t version = canvas->transform->WorldVersion();
    update();
    EXPECT_EQ(canvas->transform->WorldVersion(), version) << "left alone while in place";

    // Position, scale and rotation are disturbed separately, so a check that overlooks one of them
    // is caught by its own entry.
    const std::function<void(engine::Transform&)> moves[] = {
        [](engine::Transform& t) {
            t.SetPosition({3, 4, 0});
        },
        [](engine::Transform& t) {
            t.SetLocalScale({2, 2, 2});
        },
        [](engine::Transform& t) { t.SetRotation(engine::Quaternion::Euler(0, 0, 30)); },
        // Twice before an update: the second change lands on a transform not read since.
        [](engine::Transform& t) {
            t.SetPosition({3, 4, 0});
            t.SetLocalScale({0.5f, 0.5f, 0.5f});
        },
    };
    // Each move starts from a canvas already put back by the round before, so failures do not
    // build on one another.
    for (const auto& move : moves) {
        move(*canvas->transform);
        update();
        expectInPlace();
    }
}

TEST_F(CanvasTest, CanvasPointsConvertBothWays) {
    SetScreen(540, 960);
    Canvas* canvas = MakeCanvas();
    Vector2 screen, back;
    ASSERT_TRUE(canvas->CanvasToScreenPoint({100, -200}, screen));
    // Canvas points are measured from the centre in units: at scale 0.5, (100, -200) is (50, -100)
    // pixels from the centre (270, 480), which gives (320, 380).
    EXPECT_EQ(screen, (Vector2{270 + 50, 480 - 100}));
    ASSERT_TRUE(canvas->ScreenToCanvasPoint(screen, back));
    EXPECT_NEAR(back.x, 100, 1e-3f);
    EXPECT_NEAR(back.y, -200, 1e-3f);
}

}  // namespace
}  // namespace uitest
