/*
 * Checks when the buttons that offer a rewarded ad can be pressed and how often they pay, in the
 * clinic game on a simulated ad network. Each test starts the game, then drives it by taps, waits
 * and calls on the network. Two states are told apart: interactable and the cover follow whether
 * an ad is ready, while Armed belongs to a single button and is spent by its press.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/AdsClinicTest.h"

namespace {

using testsupport::AdsClinicTest;

// Takes the last child for the cover, so a child added after it would be read instead. A button
// without children counts as uncovered.
bool CoverShown(const AdButton* button) {
    const auto& children = button->transform->Children();
    return !children.empty() && children.back()->gameObject->ActiveSelf();
}

TEST_F(AdsClinicTest, AdButtonsAreUsableExactlyWhileARewardedAdIsReady) {
    StartGame();
    for (int i = 0; i < kAdTypeCount; ++i)
        ASSERT_TRUE(Joined(static_cast<AdType>(i))) << "each feature's button joined";
    // The fixture's four and the HUD's own (the sign-in's "Double", the missions' skips, the
    // event window's accept, the blind box's re-draw).
    const size_t adButtons = scene->FindObjectsOfType<AdButton>(true).size();
    ASSERT_GT(adButtons, static_cast<size_t>(kAdTypeCount));
    ASSERT_EQ(gm->btn.size(), adButtons) << "each ad button of the scene joined";
    for (int i = 0; i < kAdTypeCount; ++i) {
        EXPECT_FALSE(EngineButtonOf(static_cast<AdType>(i))->interactable);
        EXPECT_TRUE(CoverShown(buttons[i]));
    }
    ASSERT_TRUE(WaitUntilLoaded());
    for (int i = 0; i < kAdTypeCount; ++i) {
        EXPECT_TRUE(EngineButtonOf(static_cast<AdType>(i))->interactable);
        EXPECT_FALSE(CoverShown(buttons[i]));
    }
    OpenDialogOf(AdType::Skip);
    Tap(AdType::Skip);
    // No frame has run since the tap, so the buttons must be switched off within the tap itself.
    for (int i = 0; i < kAdTypeCount; ++i)
        EXPECT_FALSE(EngineButtonOf(static_cast<AdType>(i))->interactable)
            << "no ad is ready while one is on screen";
    // This tap falls while the ad is up; the count of 1 below shows that it earned nothing more.
    Tap(AdType::Skip);
    ASSERT_TRUE(network->Finish());
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(rewards.Of(AdType::Skip), 1);
    EXPECT_TRUE(WaitUntilLoaded()) << "the next ad loads after the close";
    EXPECT_TRUE(EngineButtonOf(AdType::Sign)->interactable);
}

TEST_F(AdsClinicTest, AButtonThatJoinsLaterTakesTheStateOfTheOthers) {
    StartGame();
    ASSERT_TRUE(WaitUntilLoaded());
    const size_t before = gm->btn.size();
    engine::GameObject* late =
        scene->CreateObject("LateSkip", Find(std::string("HUD/") + kEventWindow)->transform);
    late->AddComponent<engine::UIRect>();
    scene->BeginCreation();
    AdButton* button = AdButton::Attach(*late, AdType::Skip);
    scene->EndCreation();
    // Checked before any frame runs, so the button must take over the ready state while it is
    // created. No engine Button was added by hand: attaching the AdButton has to provide it.
    EXPECT_TRUE(late->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(CoverShown(button));
    scene->Destroy(late);
    Run(0.1f);
    EXPECT_EQ(gm->btn.size(), before) << "a destroyed button leaves";
}

TEST_F(AdsClinicTest, InNoAdsModeTheButtonsAreUsableFromTheStart) {
    // Set before StartGame, which hands the options over when the ads are made.
    ads.mode = AdsMode::None;
    StartGame();
    for (int i = 0; i < kAdTypeCount; ++i) {
        EXPECT_TRUE(EngineButtonOf(static_cast<AdType>(i))->interactable);
        EXPECT_FALSE(CoverShown(buttons[i]));
    }
}

// In no-ads mode every tap pays at once, so a second tap while the dialog closes would pay
// again: the button acts once per opening.
TEST_F(AdsClinicTest, AnAdButtonActsOncePerOpeningOfItsDialog) {
    ads.mode = AdsMode::None;
    StartGame();
    OpenDialogOf(AdType::Sign);
    Tap(AdType::Sign);
    Tap(AdType::Sign);
    EXPECT_EQ(rewards.Of(AdType::Sign), 1);
    ui->CloseDialog(ui->signCloseTween);
    // 0.1 s is too short for the closing tween to end, so the next tap meets a dialog still on
    // screen but already used. The full second further down lets it finish.
    Run(0.1f);
    ASSERT_TRUE(UIManager::IsShown(ui->sign)) << "still closing";
    Tap(AdType::Sign);
    EXPECT_EQ(rewards.Of(AdType::Sign), 1);
    Run(1);
    OpenDialogOf(AdType::Sign);
    Tap(AdType::Sign);
    EXPECT_EQ(rewards.Of(AdType::Sign), 2) << "opened again, it acts again";
}

TEST_F(AdsClinicTest, AButtonWhoseAdClosedBeforeItsEndCanBePressedAgain) {
    StartGame();
    OpenDialogOf(AdType::BlindBox);
    ASSERT_TRUE(WaitUntilLoaded());
    Tap(AdType::BlindBox);
    EXPECT_FALSE(ButtonOf(AdType::BlindBox)->Armed());
    ASSERT_TRUE(WaitUntilOpened());
    ASSERT_TRUE(network->Close());
    ASSERT_TRUE(WaitUntilClosed());
    // The button is armed again by a frame after the close, not by the close alone. The dialog
    // stays open throughout, so it is the missing reward, not a new opening, that allows the
    // second press.
    Run(0.1f);
    EXPECT_TRUE(ButtonOf(AdType::BlindBox)->Armed());
    ASSERT_TRUE(WaitUntilLoaded());
    Tap(AdType::BlindBox);
    ASSERT_TRUE(facade->RewardedShowing());
    ASSERT_TRUE(network->Finish());
    ASSERT_TRUE(WaitUntilClosed());
    Run(0.1f);
    EXPECT_EQ(rewards.Of(AdType::BlindBox), 1);
    EXPECT_FALSE(ButtonOf(AdType::BlindBox)->Armed()) << "paid: once for this opening";
}

}  // namespace
