/*
 * Feeds stick positions and button presses to a GamepadControl and checks what they do to the
 * on-screen knob, the keeper and the HUD buttons. A stick outside the dead zone moves the same
 * knob a finger would drag, and one inside it lets the knob go. Most tests call pad.Apply directly
 * and then step the clinic, while the last one takes the whole route from SDL events through
 * GameControllers. SetUp has already started the clinic when a test begins.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "FakeCustomers.h"
#include "KeeperFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/GameControllers.h"
#include "game/player/GamepadControl.h"
#include "game/presentation/SettingManager.h"
#include "game/presentation/UIManager.h"

namespace keepertest {
namespace {

using engine::ControllerButton;

class GamepadControlTest : public KeeperFixture {
  protected:
    void SetUp() override {
        KeeperFixture::SetUp();
        Start();
    }
    // The knob's offset in its parent's units, which makes it comparable with maxRadius.
    Vector2 Offset() const {
        Vector3 p = knob->transform->LocalPosition();
        return {p.x, p.y};
    }
    // A frame of play with the stick held at `stick`.
    void Hold(Vector2 stick, float seconds) {
        // Adding a half rounds to the nearest frame, so 0.2 s gives 12 frames even if the float
        // product falls just below 12.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) {
            // Applied before the frame, so that the keeper's step in that frame already sees this
            // stick.
            pad.Apply(stick, {});
            clinic.Frame(1.f / 60);
        }
    }
    GamepadControl pad;
};

TEST_F(GamepadControlTest, TheStickPlacesTheKnobAsAFingerWouldUpToTheRim) {
    const struct {
        const char* what;
        Vector2 stick;
        Vector2 knob;  // in units of the reach
    } cases[] = {
        {"full right", {1, 0}, {1, 0}},
        {"half up", {0, 0.5f}, {0, 0.5f}},
        {"a corner, clamped to the rim", {1, 1}, {0.7071f, 0.7071f}},
        {"just outside the dead zone", {0, -0.3f}, {0, -0.3f}},
    };
    // The knob isn't released between cases, so each Apply must place it afresh. The corner {1, 1}
    // has length 1.414 and is scaled back to length 1, giving 0.7071 on both axes. The stick at
    // 0.3 lands at 0.3 of the reach, not at a value counted from the edge of the dead zone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pad.Apply(c.stick, {});
        EXPECT_EQ(knob->downType, ConfigEnum::Move);
        EXPECT_NEAR(Offset().x, c.knob.x * knob->maxRadius, 1e-2f);
        EXPECT_NEAR(Offset().y, c.knob.y * knob->maxRadius, 1e-2f);
    }
    // This stick has length 0.224, against 0.3 for the last case, so the edge of the dead zone
    // lies between the two.
    pad.Apply({0.1f, 0.2f}, {});
    EXPECT_EQ(knob->downType, ConfigEnum::Up) << "a resting stick inside the dead zone lets go";
    EXPECT_EQ(Offset(), (Vector2{0, 0}));
}

TEST_F(GamepadControlTest, TheStickWalksTheKeeperAndItsRestStopsHim) {
    Vector3 start = KeeperPos();
    Hold({1, 0}, 1);
    EXPECT_GT(KeeperPos().x - start.x, 5) << "walked toward screen right";
    Hold({0.05f, -0.08f}, 0.2f);  // the stick springs back, not quite to its centre
    Vector3 stopped = KeeperPos();
    // The 0.2 s before this gave the keeper time to halt. Holding the same slight tilt for longer
    // shows that it causes no slow drift.
    Hold({0.05f, -0.08f}, 0.5f);
    EXPECT_NEAR(Vector3::Distance(KeeperPos(), stopped), 0, 1e-4f);
}

TEST_F(GamepadControlTest, AFingerOnTheJoystickWinsOverTheStick) {
    Drag({0, 1});
    // If the stick won, it would turn the knob to the right and the vertical offset would drop to
    // zero.
    pad.Apply({1, 0}, {});
    EXPECT_FALSE(pad.Steering());
    EXPECT_NEAR(Offset().y, knob->maxRadius, 1e-3f);
}

TEST_F(GamepadControlTest, SouthPressesThePutDownButtonAndStartTogglesTheSettings) {
    FakeLink link;
    GameObject* animal = MakeAnimal(*scene, "A");
    animal->transform->SetParent(keeper->Content(), false);
    keeper->GetCustomerHeight(animal);
    // The HUD gets a frame to show the put-down button, and the assert below makes sure South is
    // not tried on a hidden one.
    clinic.Frame(1.f / 60);
    ASSERT_TRUE(hud.dropBtn->ActiveInHierarchy());
    pad.Apply({}, {ControllerButton::South});
    EXPECT_TRUE(keeper->customerList.empty());
    EXPECT_EQ(link.log, std::vector<std::string>{"PutDown A"});

    SettingManager* settings = SettingManager::Instance();
    pad.Apply({}, {ControllerButton::Start});
    EXPECT_TRUE(UIManager::IsShown(settings->set->transform));
    clinic.Frame(1.f / 60);
    pad.Apply({}, {ControllerButton::South});  // nothing to put down: nothing happens
    pad.Apply({}, {ControllerButton::Start});
    EXPECT_FALSE(UIManager::IsShown(settings->set->transform));
}

// The whole way from SDL: a virtual pad plugged in while the game runs, pushed, then pulled out.
TEST_F(GamepadControlTest, AVirtualPadPluggedInWhilePlayingSteersTheKeeper) {
    engine::LogCapture log;  // "connected", "disconnected"
    engine::GameControllers controllers;
    if (!controllers.Available()) GTEST_SKIP() << "SDL has no game-controller support here";
    SDL_VirtualJoystickDesc desc;
    // Fields not set below stay zero, including the optional callbacks. SDL compares the version
    // field before it accepts the description.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The test needs a handle of its own, because the virtual axis and button setters take an open
    // joystick and not a device index.
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr);
    auto pump = [&controllers] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) controllers.Handle(event);
    };
    // Attaching only queues an event; the controllers learn of the pad when it is pumped to them.
    pump();
    EXPECT_EQ(controllers.Count(), 1u) << "plugged in";

    // Left stick pushed up (SDL's y axis points down) and to the left.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    // -32768 is the lowest value of an SDL axis, so both axes are at full tilt.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Vector3 start = KeeperPos();
    for (int i = 0; i < 60; ++i) {
        pump();
        pad.Apply(controllers.LeftStick(), controllers.TakePresses());
        clinic.Frame(1.f / 60);
    }
    // Full tilt on both axes is clamped to the rim, leaving about 0.71 of the reach on each. That
    // is why the distance asked for is smaller than for the push straight to the right.
    EXPECT_LT(KeeperPos().x, start.x - 3) << "left";
    EXPECT_GT(KeeperPos().z, start.z + 3) << "up the screen is into the clinic";

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    pump();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 0);
    pump();
    // The loop above took the presses every frame, so only the Start press is left, and its
    // release adds no second entry.
    std::vector<ControllerButton> presses = controllers.TakePresses();
    EXPECT_EQ(presses, std::vector<ControllerButton>{ControllerButton::Start});

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    // Delivers the removal event. The axes were never returned to centre, so the zero stick below
    // comes from the removal itself.
    pump();
    EXPECT_EQ(controllers.Count(), 0u) << "pulled out";
    EXPECT_EQ(controllers.LeftStick(), (Vector2{0, 0}));
    pad.Apply(controllers.LeftStick(), controllers.TakePresses());
    EXPECT_EQ(knob->downType, ConfigEnum::Up) << "a pad pulled out mid-push lets go";
}

}  // namespace
}  // namespace keepertest
