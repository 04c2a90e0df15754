/*
 * Puts a button into the sign-in dialog and checks how often its action runs across openings and
 * closings. The button's callback adds one to `paid`, so the count shows which taps were acted on.
 * A tap that acts disarms the button; opening its own dialog arms it again, opening another does
 * not. StartWithButton has to come first in a test, since the pointers are filled in while the
 * clinic starts.
 */
#include "game/presentation/OncePerOpening.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIRect.h"
#include "game/presentation/UIManager.h"
#include "tests/game/support/ClinicTest.h"

namespace {

// A paying button in the sign-in dialog of the test clinic, counting its presses.
class OncePerOpeningTest : public testsupport::ClinicTest {
  protected:
    int paid = 0;
    OncePerOpening* once = nullptr;
    engine::Button* button = nullptr;
    UIManager* ui = nullptr;

    void StartWithButton() {
        // Set before StartClinic, because the hook adds to the scene while that is being built.
        // The button hangs under `sign`, so it appears and disappears with that dialog.
        clinic.extra = [this](engine::Scene& s) {
            UIManager* hud = s.Find("HUD")->GetComponent<UIManager>();
            engine::GameObject* b = s.CreateObject("Pay", hud->sign);
            b->AddComponent<engine::UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {200, 80});
            once = OncePerOpening::Attach(*b, [this] { ++paid; });
            button = b->GetComponent<engine::Button>();
        };
        StartClinic();
        ui = UIManager::Instance();
    }
    // Calls the button's click handler directly, without a hit test, so the tap arrives even while
    // the dialog is shrinking or another one has opened.
    void Tap() {
        engine::PointerEventData data;
        button->OnPointerClick(data);
    }
    void Open() {
        ui->OpenDialog(ui->sign, ui->signOpenTween);
        Run(0.5f);
    }
};

TEST_F(OncePerOpeningTest, ActsOnceWhileOpenAndWhileClosingThenAgainAfterReopening) {
    StartWithButton();
    Open();
    Tap();
    Tap();
    EXPECT_EQ(paid, 1);
    ui->CloseDialog(ui->signCloseTween);
    Run(0.1f);
    ASSERT_TRUE(UIManager::IsShown(ui->sign)) << "still shrinking";
    Tap();
    EXPECT_EQ(paid, 1) << "a tap on the closing dialog does nothing";
    Run(1);
    ASSERT_FALSE(UIManager::IsShown(ui->sign));
    Open();
    Tap();
    EXPECT_EQ(paid, 2) << "opened again, it acts again";
}

TEST_F(OncePerOpeningTest, ADialogReopenedBeforeItsCloseEndedArmsItAgain) {
    StartWithButton();
    Open();
    Tap();
    ui->CloseDialog(ui->signCloseTween);
    Run(0.1f);
    Open();  // reopened while still shown: no new activation, only the opening
    ASSERT_TRUE(UIManager::IsShown(ui->sign));
    Tap();
    EXPECT_EQ(paid, 2);
}

TEST_F(OncePerOpeningTest, AnotherDialogOpeningLeavesItDisarmed) {
    StartWithButton();
    Open();
    Tap();
    ui->OpenDialog(ui->mission, ui->missionOpenTween);
    Run(0.1f);
    Tap();
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(once->Armed());
}

}  // namespace
