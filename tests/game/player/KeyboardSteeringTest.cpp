/*
 * Checks that held direction keys steer the keeper through the same knob that a finger drags. Feed
 * takes the state of the four keys, moves the knob and sets its `downType`, so the keeper walks
 * and stops as it does for a drag. A finger on the joystick takes precedence over the keys. Most
 * tests look at the knob right after Feed, without running a frame.
 */
#include <gtest/gtest.h>

#include "KeeperFixture.h"
#include "game/player/KeyboardSteering.h"

namespace keepertest {
namespace {

class KeyboardSteeringTest : public KeeperFixture {
  protected:
    void SetUp() override {
        KeeperFixture::SetUp();
        Start();
        // The knob is known only after Start has built the clinic, so it is handed over last.
        keys.SetKnob(knob);
    }
    Vector2 Offset() const {
        Vector3 p = knob->transform->LocalPosition();
        return {p.x, p.y};
    }
    KeyboardSteering keys;
};

struct KeyCase {
    const char* what;
    bool up, down, left, right;
    Vector2 direction;  // expected, unit length or zero
};

// Two keys give (0.71, 0.71) times `maxRadius`, a drag of the same reach as one key; adding the
// axes unscaled would reach 1.41 times as far. The rows follow each other without a release, so a
// change of keys redirects the running drag.
TEST_F(KeyboardSteeringTest, AHeldDirectionIsADragOfFullReach) {
    const float s = std::sqrt(0.5f);
    const KeyCase cases[] = {
        {"up", true, false, false, false, {0, 1}},
        {"down", false, true, false, false, {0, -1}},
        {"left", false, false, true, false, {-1, 0}},
        {"right", false, false, false, true, {1, 0}},
        {"up and right: the diagonal at full reach", true, false, false, true, {s, s}},
        {"down and left", false, true, true, false, {-s, -s}},
        {"three keys: left and right cancel", true, false, true, true, {0, 1}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        keys.Feed(c.up, c.down, c.left, c.right);
        EXPECT_EQ(knob->downType, ConfigEnum::Move);
        EXPECT_TRUE(keys.Steering());
        Vector2 expected = c.direction * knob->maxRadius;
        EXPECT_NEAR(Offset().x, expected.x, 1e-3f);
        EXPECT_NEAR(Offset().y, expected.y, 1e-3f);
    }
}

TEST_F(KeyboardSteeringTest, LettingGoOfEveryKeyIsARelease) {
    keys.Feed(false, false, false, true);
    keys.Feed(false, false, false, false);
    EXPECT_EQ(knob->downType, ConfigEnum::Up);
    EXPECT_FALSE(keys.Steering());
    EXPECT_EQ(Offset(), (Vector2{0, 0}));
    // Stands in for the keeper, which would do this in its update; no frame runs here. A second Up
    // would then show.
    knob->downType = ConfigEnum::Default;
    keys.Feed(false, false, false, false);
    EXPECT_EQ(knob->downType, ConfigEnum::Default) << "no keys, nothing to release";
}

// Up and down cancel to no direction, which ends the drag just as letting go does, although two
// keys are held.
TEST_F(KeyboardSteeringTest, OppositeKeysAloneAreARelease) {
    keys.Feed(true, false, false, false);
    keys.Feed(true, true, false, false);
    EXPECT_EQ(knob->downType, ConfigEnum::Up);
}

TEST_F(KeyboardSteeringTest, AFingerOnTheJoystickWins) {
    Drag({0, 1});
    keys.Feed(false, false, true, false);
    EXPECT_FALSE(keys.Steering());
    EXPECT_NEAR(Offset().y, knob->maxRadius, 1e-3f) << "the finger's direction stays";

    Release();
    knob->downType = ConfigEnum::Default;
    keys.Feed(false, false, true, false);
    EXPECT_TRUE(keys.Steering()) << "after the finger lifts, the held key steers";
    // The reverse order: the key is already steering when the finger comes down. The next Feed
    // must give way and leave the knob's Down state as the press set it.
    events.PointerDown(3, knob->moveBackPos);  // a finger presses while a key is held
    keys.Feed(false, false, true, false);
    EXPECT_FALSE(keys.Steering());
    EXPECT_EQ(knob->downType, ConfigEnum::Down);
}

TEST_F(KeyboardSteeringTest, TheKeysWalkTheKeeperLikeADrag) {
    keys.Feed(false, false, false, true);
    // Feeds the keys once per frame for 2 s. At 9 units a second that is at most 18 units, so 10
    // leaves room for the turn from +z to +x.
    for (int i = 0; i < 120; ++i) {
        keys.Feed(false, false, false, true);
        clinic.Frame(1.f / 60);
    }
    EXPECT_GT(KeeperPos().x, 10) << "walked toward +x";
    keys.Feed(false, false, false, false);
    Run(0.1f);
    Vector3 stopped = KeeperPos();
    Run(0.5f);
    EXPECT_NEAR(Vector3::Distance(KeeperPos(), stopped), 0, 1e-4f);
}

// Feeding keys before SetKnob has been called is allowed and has no effect.
TEST_F(KeyboardSteeringTest, NoKnobNoSteering) {
    KeyboardSteering none;
    none.Feed(true, false, false, false);
    EXPECT_FALSE(none.Steering());
}

}  // namespace
}  // namespace keepertest
