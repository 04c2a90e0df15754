/*
 * Checks the HUD's layout in real pixels by starting the test clinic at a given window size, and
 * in one test by changing that size while it runs. Sizes and margins are given in canvas units and
 * turned into pixels with the HUD canvas's scale factor. Screen coordinates have y = 0 at the
 * bottom, so YMax is a rectangle's top edge.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "game/player/DragController.h"
#include "game/presentation/HudBuilder.h"
#include "game/presentation/UIManager.h"
#include "tests/game/support/ClinicTest.h"

using engine::Rect;
using engine::Screen;

namespace {

class LandscapeHudTest : public testsupport::ClinicTest {
  protected:
    // The window size is static and outlives the fixture, so it is put back to portrait 1080 x
    // 1920 for the tests that follow.
    void TearDown() override {
        ClinicTest::TearDown();
        Screen::width = 1080;
        Screen::height = 1920;
    }
    // The size is set before the clinic is built, so its first layout is already the one for this
    // window.
    void StartOn(int width, int height) {
        Screen::width = width;
        Screen::height = height;
        StartClinic();
    }
    // A missing object or one without a screen rectangle fails with its path as the message, and
    // the default rectangle is returned.
    Rect OnScreen(const std::string& path) const {
        engine::GameObject* object = Find(path);
        Rect rect;
        EXPECT_TRUE(object && object->GetComponent<engine::UIRect>()->ScreenRect(rect)) << path;
        return rect;
    }
    float HudScale() const { return Find("HUD")->GetComponent<engine::Canvas>()->ScaleFactor(); }
};

TEST_F(LandscapeHudTest, AWideScreenKeepsTheButtonsLargeAndAtTheEdges) {
    StartOn(1920, 1080);
    EXPECT_NEAR(HudScale(), 1080.f / HudBuilder::kLandscapeReference.y, 1e-4f);
    Rect gear = OnScreen("HUD/SetBtn");
    EXPECT_GE(gear.width, 120) << "a 150-unit button; by the height alone it was 84 pixels";
    // The 35-unit margin grows with the HUD. At a scale of 1080 / 1280 = 0.84375 it is about 29.5
    // pixels, which puts the right edge near 1890.5.
    EXPECT_NEAR(gear.XMax(), 1920 - 35 * HudScale(), 1) << "at the right edge";
    EXPECT_NEAR(gear.YMax(), 1080 - 35 * HudScale(), 1) << "at the top";
    EXPECT_LT(OnScreen("HUD/MissionBtn").x, 60) << "at the left edge";
    Rect drop = OnScreen("JoystickCanvas/DropBtn");
    EXPECT_GT(drop.XMax(), 1920 - 120) << "the put-down button under the right thumb";
    Rect gold = OnScreen("HUD/Gold");
    EXPECT_NEAR(gold.x + gold.width / 2, 960, 1) << "the counter stays in the middle";
}

TEST_F(LandscapeHudTest, TheJoystickRestsUnderTheLeftThumbAndEveryDialogFits) {
    StartOn(1920, 1080);
    DragController* knob = keeper->touch;
    // A quarter of the width is 480 pixels. The height is given in canvas units: 330 at a scale of
    // 0.84375 is about 278 pixels.
    EXPECT_NEAR(knob->moveBackPos.x, 0.25f * 1920, 1);
    EXPECT_NEAR(knob->moveBackPos.y, 330 * HudScale(), 1);
    Rect area = OnScreen("JoystickCanvas/TouchArea");
    EXPECT_NEAR(area.width, 1920, 1);
    EXPECT_NEAR(area.height, 0.6f * 1080, 1);
    EXPECT_NEAR(knob->ReachPixels(), 150 * HudScale(), 1e-3f);

    UIManager* ui = UIManager::Instance();
    for (engine::Transform* root :
         {ui->sign, ui->mission, ui->serviceDesk, ui->blindBox, ui->blindBoxResult,
          Find("HUD/Set")->transform, Find("HUD/SelectLanguage")->transform}) {
        root->SetLocalScale(engine::Vector3::One());  // as when open
        Rect frame = OnScreen(root->Path() + "/Frame");
        EXPECT_GE(frame.y, 0) << root->Path();
        EXPECT_LE(frame.YMax(), 1080) << root->Path();
        EXPECT_GE(frame.x, 0) << root->Path();
        EXPECT_LE(frame.XMax(), 1920) << root->Path();
    }
}

TEST_F(LandscapeHudTest, TurningTheWindowLaysTheHudOutAgain) {
    StartOn(540, 960);
    DragController* knob = keeper->touch;
    EXPECT_NEAR(knob->moveBackPos.x, 270, 1) << "portrait: the middle";
    Screen::width = 960;
    Screen::height = 540;
    // The new size is only written to Screen; it takes a frame for the HUD to be laid out for it.
    Run(1.f / 60);
    float scale = HudScale();
    EXPECT_NEAR(scale, 540.f / 1280, 1e-4f);
    // A quarter of 960, where portrait uses half of the width (270 of 540).
    EXPECT_NEAR(knob->moveBackPos.x, 240, 1) << "landscape: left of the middle";
    EXPECT_NEAR(knob->moveBackPos.y, 330 * scale, 1);
    Screen::width = 540;
    Screen::height = 960;
    Run(1.f / 60);
    EXPECT_NEAR(knob->moveBackPos.x, 270, 1);
    // Back in portrait the scale is 0.5, so the knob rests at 165 pixels and nothing of the
    // landscape layout is left.
    EXPECT_NEAR(knob->moveBackPos.y, 330 * 0.5f, 1);
}

}  // namespace
