/*
 * Sends pointer events to the joystick and checks the knob's offset, the touch state, the
 * background's place and the published axes. A pointer event moves the knob at once, whereas
 * Horizontal and Vertical are read after the next clinic frame. A press on the knob leaves the
 * background at rest; a press elsewhere in the area brings it under the finger until the release.
 * Pointer positions and the background's centre are in screen pixels and the knob's offset is in
 * UI units, which coincide only on the reference screen.
 */
#include <gtest/gtest.h>

#include "KeeperFixture.h"
#include "engine/ui/UIRect.h"
#include "game/player/DragBgController.h"

namespace keepertest {
namespace {

class JoystickTest : public KeeperFixture {
  protected:
    // Read anew on each call, since the resting centre changes with the screen size.
    Vector2 Rest() const { return knob->moveBackPos; }
    Vector2 KnobOffset() const {
        Vector3 p = knob->transform->LocalPosition();
        return {p.x, p.y};
    }
    // The background is the knob's parent, so this world position stays put while the knob moves
    // inside it.
    Vector2 BackgroundCentre() const {
        Vector3 p = hud.knob->transform->Parent()->Position();
        return {p.x, p.y};
    }
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(JoystickTest, RestsWhereTheLayoutPutsItWithHalfTheBackgroundAsReach) {
    Start();
    EXPECT_FLOAT_EQ(knob->maxRadius, JoystickHud::kBackgroundSize / 2);
    ExpectNear(Rest(), {540, JoystickHud::kRestHeight}, "rest on the reference screen");
    EXPECT_EQ(knob->downType, ConfigEnum::Default);
    // The touch area passes its drags to this same knob, so both ways of touching end in the same
    // clamping and state.
    EXPECT_EQ(hud.area->drag, knob);
}

// On the reference screen one UI unit is one pixel, so offsets read directly.
struct PointerCase {
    const char* what;
    Vector2 press;               // from the resting centre
    std::vector<Vector2> moves;  // from the press
    bool release;
    ConfigEnum state;
    Vector2 knobOffset;  // local, UI units
    Vector2 background;  // its centre, from the resting centre
};

TEST_F(JoystickTest, PointerEventsClampTheKnobAndSetTheTouchState) {
    // The reach here is 150. A drag of {300, 400} is 500 long, so it is scaled by 0.3 to {90,
    // 120}. A touch on the knob is measured from the resting centre: a press at {30, 0} moved by
    // {0, 50} gives {30, 50}. A touch in the area is measured from where it began, so {0, 500} is
    // clamped to {0, 150} wherever the press was.
    const PointerCase cases[] = {
        {"press on the knob", {0, 0}, {}, false, ConfigEnum::Down, {0, 0}, {0, 0}},
        {"tap on the knob", {0, 0}, {}, true, ConfigEnum::Up, {0, 0}, {0, 0}},
        {"drag within reach", {0, 0}, {{60, 80}}, false, ConfigEnum::Move, {60, 80}, {0, 0}},
        {"drag past the rim stays on it toward the finger",
         {0, 0},
         {{300, 400}},
         false,
         ConfigEnum::Move,
         {90, 120},
         {0, 0}},
        {"back over the centre: zero offset",
         {0, 0},
         {{50, 0}, {0, 0}},
         false,
         ConfigEnum::Move,
         {0, 0},
         {0, 0}},
        {"a knob touch off its centre steers around the rest",
         {30, 0},
         {{0, 50}},
         false,
         ConfigEnum::Move,
         {30, 50},
         {0, 0}},
        {"released after a knob drag", {0, 0}, {{300, 0}}, true, ConfigEnum::Up, {0, 0}, {0, 0}},
        {"press in the area brings the joystick under the finger",
         {-300, -100},
         {},
         false,
         ConfigEnum::Down,
         {0, 0},
         {-300, -100}},
        {"area drag steers around the touch's start",
         {-300, -100},
         {{0, 500}},
         false,
         ConfigEnum::Move,
         {0, 150},
         {-300, -100}},
        {"area drag within reach",
         {-300, -100},
         {{-40, 30}},
         false,
         ConfigEnum::Move,
         {-40, 30},
         {-300, -100}},
        {"released after an area drag: all at rest",
         {-300, -100},
         {{0, 500}},
         true,
         ConfigEnum::Up,
         {0, 0},
         {0, 0}},
        {"area tap", {250, 0}, {}, true, ConfigEnum::Up, {0, 0}, {0, 0}},
    };
    Start();
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.what);
        Vector2 press = Rest() + c.press;
        events.PointerDown(1, press);
        // Moves are counted from the press and not from one another, so {50, 0} followed by {0, 0}
        // ends back on the press point.
        for (Vector2 m : c.moves) events.PointerMove(1, press + m);
        if (c.release) events.PointerUp(1, press + (c.moves.empty() ? Vector2{} : c.moves.back()));
        EXPECT_EQ(knob->downType, c.state);
        ExpectNear(KnobOffset(), c.knobOffset, "knob");
        ExpectNear(BackgroundCentre() - Rest(), c.background, "background");
        // The published offset is refreshed by a frame, so it can't be checked straight after the
        // pointer events.
        clinic.Frame(1.f / 60);
        EXPECT_NEAR(knob->Horizontal(), c.knobOffset.x, 1e-3f) << "published offset";
        EXPECT_NEAR(knob->Vertical(), c.knobOffset.y, 1e-3f) << "published offset";
        // Ends a touch the case left held, so the next one starts with the background at rest and
        // pointer 1 free.
        if (!c.release) events.PointerUp(1, press);
        // A release leaves the state at Up, so it is set back by hand for the next case.
        knob->downType = ConfigEnum::Default;
    }
}

// The knob's reach on screen is the background's radius on screen, on any screen size, and the
// published offset stays in UI units.
struct ScreenCase {
    int width, height;
};

class JoystickReach : public JoystickTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(JoystickReach, TheKnobStopsOnTheDrawnRim) {
    // The size is set before Start, so that the clinic starts on this screen and not on the one
    // before.
    engine::Screen::width = GetParam().width;
    engine::Screen::height = GetParam().height;
    Start();
    auto* bg = knob->transform->Parent()->gameObject->GetComponent<engine::UIRect>();
    engine::Rect drawn;
    ASSERT_TRUE(bg->ScreenRect(drawn));
    // The drawn rectangle is in pixels. On the 540x960 screen the scale is one half, so the rim
    // lies 75 pixels from the centre while maxRadius stays 150.
    float rimPixels = drawn.width * 0.5f;
    EXPECT_NEAR(knob->ReachPixels(), rimPixels, 1e-3f);

    Vector2 centre = Rest();
    events.PointerDown(1, centre);
    // 3000 pixels is far past the rim on each of the listed screens, so the knob must be clamped.
    events.PointerMove(1, centre + Vector2{-3000, 0});
    Vector3 k = knob->transform->Position();
    EXPECT_NEAR(Vector2::Distance({k.x, k.y}, centre), rimPixels, 1e-2f) << "on the drawn rim";
    clinic.Frame(1.f / 60);
    // The published value is the full reach in UI units whatever the pixel distance, so the same
    // push steers alike on each screen.
    EXPECT_NEAR(knob->Horizontal(), -knob->maxRadius, 1e-3f);
    EXPECT_NEAR(knob->Vertical(), 0, 1e-3f);

    // Halfway to the rim on screen is halfway in UI units.
    events.PointerMove(1, centre + Vector2{0, rimPixels * 0.5f});
    clinic.Frame(1.f / 60);
    EXPECT_NEAR(knob->Vertical(), knob->maxRadius * 0.5f, 1e-3f);
    events.PointerUp(1, centre);
}

INSTANTIATE_TEST_SUITE_P(Screens, JoystickReach,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{540, 960},
                                           ScreenCase{1920, 1080}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence forms such as 1080x1920.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(JoystickTest, TheRestingPlaceFollowsANewScreenSize) {
    Start();
    events.PointerDown(1, Rest() + Vector2{-300, -100});  // a touch in progress
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    // The new size takes effect in a frame. Both sides are halved, so the rest moves from 540 to
    // 270 across and to half its height.
    clinic.Frame(1.f / 60);
    ExpectNear(Rest(), {270, JoystickHud::kRestHeight * 0.5f}, "rest on the smaller screen");
    // The touch began under the old size, so the release must use the new resting place and not
    // one remembered from the press.
    events.PointerUp(1, Rest());
    ExpectNear(BackgroundCentre(), Rest(), "the release puts the background at the new rest");
}

TEST_F(JoystickTest, ASecondFingerDoesNotMoveTheJoystick) {
    Start();
    events.PointerDown(1, Rest());
    events.PointerMove(1, Rest() + Vector2{0, 100});
    // On its own this press would bring the background under the finger, as in the area cases
    // above. With pointer 1 still down, neither it nor the move after it may change anything.
    events.PointerDown(2, Rest() + Vector2{-300, -100});
    events.PointerMove(2, Rest() + Vector2{300, -100});
    ExpectNear(KnobOffset(), {0, 100}, "the first finger keeps the knob");
    ExpectNear(BackgroundCentre(), Rest(), "the background stays");
}

}  // namespace
}  // namespace keepertest
