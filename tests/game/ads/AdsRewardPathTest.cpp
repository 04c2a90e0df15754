/*
 * Follows a rewarded ad from the player's tap to the payment, once for each ad type, reading the
 * placeholder ad's texts along with the payment counts. One test waits out the countdown and
 * presses the close button; the other ends the ad through the screen's own Close and Finish calls.
 * In both, an earned reward is paid when the ad closes, and an early close pays nothing. The last
 * test checks that the texts follow the language, even when it changes while the ad is open.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/localization/Translations.h"
#include "engine/ui/Text.h"
#include "tests/game/ads/AdsClinicTest.h"

namespace {

using testsupport::AdsClinicTest;

// Each feature's payment, end to end through the simulated network: the player taps the
// feature's ad button, the placeholder ad shows its countdown, the reward is earned when it
// runs out, and the player's close pays that feature once.
class AdsRewardPath : public AdsClinicTest, public ::testing::WithParamInterface<AdType> {};

TEST_P(AdsRewardPath, WatchingThePlaceholderToItsEndPaysTheFeatureOnce) {
    const AdType type = GetParam();
    StartGame();
    SimulatedAdScreen* screen = SimulatedAdScreen::Current();
    ASSERT_NE(screen, nullptr);
    OpenDialogOf(type);
    ASSERT_TRUE(WaitUntilLoaded());
    EXPECT_FALSE(screen->panel->ActiveSelf());

    Tap(type);
    Run(0.5f);
    ASSERT_TRUE(screen->panel->ActiveSelf()) << "the ad covers the game";
    EXPECT_FALSE(audio->IsMusicPlaying());
    // Half a second into a countdown of 2 s, about 1.5 s remain and read as 2, so the figure is
    // not cut down to whole seconds. A second later, about 0.5 s reads as 1.
    EXPECT_EQ(screen->countdown->text, "Reward in 2 s");
    Run(1);
    EXPECT_EQ(screen->countdown->text, "Reward in 1 s");
    EXPECT_EQ(rewards.Total(), 0);
    Run(1);
    EXPECT_EQ(screen->countdown->text, "Reward earned");
    EXPECT_EQ(rewards.Total(), 0) << "paid at the close";

    Press(screen->close);
    ASSERT_TRUE(WaitUntilClosed());
    Run(0.5f);
    EXPECT_FALSE(screen->panel->ActiveSelf());
    EXPECT_EQ(rewards.Of(type), 1);
    EXPECT_EQ(rewards.Total(), 1);
    EXPECT_TRUE(audio->IsMusicPlaying());
    // Long enough for a repeated payment to show up.
    Run(10);
    EXPECT_EQ(rewards.Total(), 1);
}

TEST_P(AdsRewardPath, TheDriversFinishPaysAndItsEarlyCloseDoesNot) {
    const AdType type = GetParam();
    StartGame();
    SimulatedAdScreen* screen = SimulatedAdScreen::Current();
    OpenDialogOf(type);
    ASSERT_TRUE(WaitUntilLoaded());
    Tap(type);
    Run(0.5f);
    ASSERT_TRUE(screen->Close());
    ASSERT_TRUE(WaitUntilClosed());
    Run(0.2f);
    EXPECT_EQ(rewards.Total(), 0);

    ASSERT_TRUE(WaitUntilLoaded());
    // The random event is tapped again without being reopened, so its dialog has to outlast the
    // early close.
    if (type != AdType::RandomEvent) OpenDialogOf(type);
    Tap(type);
    // Called straight after the tap: Finish earns the reward without waiting for the countdown.
    ASSERT_TRUE(screen->Finish());
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(rewards.Of(type), 1);
    EXPECT_FALSE(screen->Finish()) << "no ad on screen any more";
}

// The generator's result becomes part of the test name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Features, AdsRewardPath,
                         ::testing::Values(AdType::RandomEvent, AdType::Sign, AdType::Skip,
                                           AdType::BlindBox),
                         [](const auto& info) { return std::string(AdTypeName(info.param)); });

}  // namespace

namespace {

TEST_F(AdsClinicTest, ThePlaceholderAdSpeaksThePlayersLanguage) {
    StartGame();
    SimulatedAdScreen* screen = SimulatedAdScreen::Current();
    engine::Translations& texts = engine::Translations::Global();
    // The translations are global, so the language found here is put back at the end for the tests
    // that follow.
    const std::string before = texts.CurrentLanguage();
    ASSERT_TRUE(texts.SetCurrentLanguage("Chinese"));
    OpenDialogOf(AdType::Sign);
    ASSERT_TRUE(WaitUntilLoaded());
    Tap(AdType::Sign);
    Run(0.5f);
    EXPECT_EQ(screen->title->text, "示例广告");
    EXPECT_EQ(screen->countdown->text, "2 秒后获得奖励");
    EXPECT_EQ(screen->hint->text, "现在关闭将没有奖励");
    ASSERT_TRUE(texts.SetCurrentLanguage("Chinese (Traditional)"));
    // One frame is enough for the open ad to take up the new language, and the countdown still
    // reads 2.
    Run(1.f / 60);
    EXPECT_EQ(screen->title->text, "範例廣告");
    EXPECT_EQ(screen->countdown->text, "2 秒後獲得獎勵");
    texts.SetCurrentLanguage(before);
}

}  // namespace
