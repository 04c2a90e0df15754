/*
 * Runs the HUD's shortcut actions in the whole test clinic, with the real ButtonManager there to
 * answer them. Presses go through the button's own onClick, and the results are read from the
 * dialogs, the shared panel and the recorded sounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/ButtonActions.h"
#include "game/presentation/ButtonManager.h"
#include "game/presentation/UIManager.h"
#include "tests/game/support/ClinicTest.h"

namespace {

// The shortcut buttons of the test clinic's HUD, answered by its ButtonManager.
class ButtonManagerTest : public testsupport::ClinicTest {
  protected:
    void SetUp() override {
        ClinicTest::SetUp();
        StartClinic();
        ui = UIManager::Instance();
        // Drops the sounds of the clinic's start, so that the tests see just their own clicks.
        Sounds();
    }
    std::vector<std::string> Sounds() { return AudioManager::Instance()->TakePlayedSounds(); }
    // Invokes the click event directly, with no pointer or hit test involved. The path must name
    // an object with a Button, as neither lookup is checked.
    void Press(const std::string& path) {
        Find(path)->GetComponent<engine::Button>()->onClick.Invoke();
    }

    UIManager* ui = nullptr;
};

TEST_F(ButtonManagerTest, TheMissionButtonOpensAndClosesTheMissionDialog) {
    ASSERT_NE(ButtonManager::Instance(), nullptr);
    Press("HUD/MissionBtn");
    EXPECT_TRUE(UIManager::IsShown(ui->mission));
    EXPECT_TRUE(ui->panel->gameObject->ActiveSelf());
    // Gives the opening 0.6 s to finish before the same button is pressed again, which then closes
    // the dialog. The closed state is also checked after 0.6 s, while the open state is expected
    // at once.
    Run(0.6f);
    Press("HUD/MissionBtn");
    Run(0.6f);
    EXPECT_FALSE(UIManager::IsShown(ui->mission));
    EXPECT_FALSE(ui->panel->gameObject->ActiveSelf());
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Click", "Click"}));
}

TEST_F(ButtonManagerTest, ThePutDownActionClicksEvenWithNothingCarried) {
    ButtonActions::Drop();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click"});
    EXPECT_TRUE(keeper->customerList.empty());
}

}  // namespace
