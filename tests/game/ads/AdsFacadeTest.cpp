/*
 * Plays the game through the AdsClinicTest fixture and checks which feature an ad pays, how often,
 * and what happens to the music around it. The table cases share one body: the case may change the
 * ad options, the game starts, the case plays its taps and network events, and the payments per ad
 * type are compared as a whole. Inside a case, Watch brings an ad on screen and FinishAndWait or
 * CloseAndWait ends it with or without the reward. The tests after the table cover readiness
 * announcements, the need for a tap, interstitials, music switched off during an ad, and the
 * second network.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>

#include "engine/storage/PreferencesStore.h"
#include "game/core/Key.h"
#include "game/presentation/SettingManager.h"
#include "tests/game/ads/AdsClinicTest.h"

namespace {

using testsupport::AdsClinicTest;

// Declared ahead because the case's play function takes the fixture, while the fixture in turn
// derives from an interface over the case.
class AdsFacadeCases;

// One way the player meets the rewarded ads, and who must be paid for it.
struct FacadeCase {
    const char* name;
    // May be empty: the test body checks it before the call, and the options then stay as the
    // fixture has them.
    std::function<void(AdsOptions&)> configure;
    // Called without a check, so a case has to supply one. It starts with the game running and
    // music playing.
    std::function<void(AdsFacadeCases&)> play;
    std::array<int, kAdTypeCount> paid;  // Sign, Skip, RandomEvent, BlindBox
};

// GoogleTest prints a parameter with this, so a failure names the case.
void PrintTo(const FacadeCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsFacadeCases : public AdsClinicTest, public ::testing::WithParamInterface<FacadeCase> {
  public:
    // The assertion ends only this helper and not the play that called it, though the test is
    // still marked as failed.
    void Loaded() { ASSERT_TRUE(WaitUntilLoaded()); }
    // Leaves the ad open with the music stopped, so the caller has to end it. The dialog is opened
    // before the load is awaited, and the tap comes only once an ad is ready.
    void Watch(AdType type) {
        OpenDialogOf(type);
        Loaded();
        Tap(type);
        ASSERT_TRUE(facade->RewardedShowing());
        // The facade has to report the ad as showing by the time Tap returns; the opening itself
        // may come later and is waited for.
        ASSERT_TRUE(WaitUntilOpened());
        EXPECT_FALSE(audio->IsMusicPlaying()) << "music stops for the ad";
    }
    void FinishAndWait() {
        ASSERT_TRUE(network->Finish());
        ASSERT_TRUE(WaitUntilClosed());
        // Gives a reward that arrives after the close, as in the RewardAfterClose cases, time to
        // be paid before the counts are compared.
        Run(0.5f);
    }
    void CloseAndWait() {
        ASSERT_TRUE(network->Close());
        ASSERT_TRUE(WaitUntilClosed());
        // The same wait as after a finish, so a payment wrongly made after the close would still
        // be counted.
        Run(0.5f);
    }
};

// Every case ends with the music playing again (or never stopped).
TEST_P(AdsFacadeCases, PaysTheRightFeatureOnceAndResumesTheMusic) {
    const FacadeCase& c = GetParam();
    if (c.configure) c.configure(ads);
    StartGame();
    // The starting point for the final check: music that never played could not be shown to
    // resume.
    ASSERT_TRUE(audio->IsMusicPlaying());
    c.play(*this);
    // Compares all the counts at once, so a payment to the wrong feature fails as surely as a
    // missing or doubled one.
    EXPECT_EQ(rewards.paid, c.paid);
    EXPECT_TRUE(audio->IsMusicPlaying());
}

// Has the simulated network raise the reward after the close instead of before it.
void RewardAfterClose(AdsOptions& o) {
    o.sim.rewardAfterClose = true;
}

// With no name generator given, GoogleTest numbers the cases by their place in this list, so
// inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, AdsFacadeCases,
    ::testing::Values(FacadeCase{"AnAdWatchedToTheEndPaysOnce",
                                 {},
                                 [](AdsFacadeCases& f) {
                                     f.Watch(AdType::Sign);
                                     f.FinishAndWait();
                                     // Three more seconds in which a second payment would turn the
                                     // expected 1 into a 2.
                                     f.Run(3);
                                 },
                                 {1, 0, 0, 0}},
                      // A second feature asks while the first one's ad is on screen.
                      FacadeCase{"ASecondRequestBeforeTheClosePaysTheFirstFeature",
                                 {},
                                 [](AdsFacadeCases& f) {
                                     f.Watch(AdType::Sign);
                                     // This request must neither take over the reward of the ad on
                                     // screen nor be paid later, hence 1 for Sign and 0 for Skip.
                                     f.TapRaw(AdType::Skip);
                                     f.FinishAndWait();
                                 },
                                 {1, 0, 0, 0}},
                      FacadeCase{"ACloseBeforeTheRewardPaysNothing",
                                 {},
                                 [](AdsFacadeCases& f) {
                                     f.Watch(AdType::BlindBox);
                                     f.CloseAndWait();
                                 },
                                 {0, 0, 0, 0}},
                      FacadeCase{"NoAdsModePaysAtOnceAndLeavesTheMusicAlone",
                                 [](AdsOptions& o) { o.mode = AdsMode::None; },
                                 [](AdsFacadeCases& f) {
                                     f.TapRaw(AdType::RandomEvent);
                                     // No Run stands between the tap and this check, so a payment
                                     // left for a later frame would fail it.
                                     EXPECT_EQ(f.rewards.Of(AdType::RandomEvent), 1)
                                         << "before any frame";
                                 },
                                 {0, 0, 1, 0}},
                      FacadeCase{"ARewardRaisedAfterTheClosePaysThatAd",
                                 RewardAfterClose,
                                 [](AdsFacadeCases& f) {
                                     // The ad is already closed when its reward comes, and the
                                     // payment must still go to Skip, the second place.
                                     f.Watch(AdType::Skip);
                                     f.FinishAndWait();
                                 },
                                 {0, 1, 0, 0}},
                      FacadeCase{"ALateRewardLeavesNothingBehindForTheNextAdClosedEarly",
                                 RewardAfterClose,
                                 [](AdsFacadeCases& f) {
                                     f.Watch(AdType::Sign);
                                     f.FinishAndWait();
                                     // The second ad is closed without a reward. Anything left
                                     // over from the first one would be paid here and show as a 1
                                     // in the fourth place.
                                     f.Watch(AdType::BlindBox);
                                     f.CloseAndWait();
                                 },
                                 {1, 0, 0, 0}},
                      // No-ads mode pays a tap at once even while an ad is on screen; that
                      // ad still pays its own feature.
                      FacadeCase{"ANoAdsPaymentWhileAnAdIsOnScreenLeavesThatAdsRewardAlone",
                                 {},
                                 [](AdsFacadeCases& f) {
                                     f.Watch(AdType::Sign);
                                     f.Run(2.1f);  // the countdown ends: the reward is earned
                                     ASSERT_TRUE(f.facade->isFinish);
                                     // Switched on while the Sign reward is earned but not yet
                                     // paid. The Skip tap pays at once, and the close then pays
                                     // Sign, giving one each.
                                     Config::isNotAd = true;
                                     f.TapRaw(AdType::Skip);
                                     f.CloseAndWait();
                                 },
                                 {1, 1, 0, 0}},
                      FacadeCase{"AnAdTheNetworkNoLongerHoldsShowsAndPaysNothing",
                                 {},
                                 [](AdsFacadeCases& f) {
                                     f.OpenDialogOf(AdType::Sign);
                                     f.Loaded();
                                     // The facade has already seen this ad as loaded, so the tap
                                     // goes ahead and finds that there is nothing left to show.
                                     f.network->ExpireLoadedAds();
                                     f.Tap(AdType::Sign);
                                     EXPECT_FALSE(f.facade->RewardedShowing());
                                     EXPECT_FALSE(f.network->Showing());
                                     // A fresh ad loads, so the ad buttons come back.
                                     EXPECT_TRUE(f.WaitUntilLoaded());
                                     EXPECT_TRUE(f.EngineButtonOf(AdType::Sign)->interactable);
                                 },
                                 {0, 0, 0, 0}}));

TEST_F(AdsClinicTest, AChangeOfReadinessIsAnnouncedTwiceInTheGameScene) {
    StartGame();
    int raised = 0;
    // Counts each announcement, whatever readiness it carries.
    auto counting = facade->RefreshAdBtn.Subscribe([&](bool) { ++raised; });
    ASSERT_TRUE(WaitUntilLoaded());
    EXPECT_EQ(raised, 1) << "the load, at once";
    Run(1.f / 60);
    EXPECT_EQ(raised, 2) << "and the frame after, by the per-frame check";
    // Some sixty more frames without a change: the per-frame check announces a change once and
    // then keeps quiet.
    Run(1);
    EXPECT_EQ(raised, 2);
}

TEST_F(AdsClinicTest, AnAdNeedsThePlayersTap) {
    StartGame();
    ASSERT_TRUE(WaitUntilLoaded());
    // Starts after the load, so the count below covers just the two refused calls.
    engine::LogCapture capture;
    // Called directly and not from a button press, so the answer is NotReady even though an ad is
    // loaded.
    EXPECT_EQ(AdMiddleware::_adMiddleware->ShowRewardAd(AdType::Sign), RewardedAdRequest::NotReady);
    facade->ShowInterstitialAd();
    EXPECT_FALSE(network->Showing());
    EXPECT_TRUE(facade->IsLoaded()) << "the ad stays ready for the player";
    EXPECT_EQ(capture.Count("without the player's tap"), 2);
}

TEST_F(AdsClinicTest, NothingShowsAnInterstitialByItself) {
    StartGame();
    // Half a minute without a tap: the interstitial loads ahead of need, but loading must not lead
    // to showing.
    Run(30);
    EXPECT_TRUE(facade->InterstitialAdIsLoad());
    EXPECT_FALSE(facade->InterstitialShowing());
    EXPECT_FALSE(network->Showing());
    EXPECT_EQ(rewards.Total(), 0);
}

TEST_F(AdsClinicTest, AnInterstitialShownOnATapStopsTheMusicAndItsCloseResumesItAndLoadsAnother) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return facade->InterstitialAdIsLoad(); }));
    engine::GameObject* b =
        scene->CreateObject("Interstitial", Find(std::string("HUD/") + kEventWindow)->transform);
    b->AddComponent<engine::UIRect>();
    engine::Button* button = b->AddComponent<engine::Button>();
    // Showing from inside a click handler makes it the player's tap; the direct call in
    // AnAdNeedsThePlayersTap is refused.
    button->onClick.AddListener([] { AdMiddleware::_adMiddleware->ShowInterstitialAd(); });
    // Set away from 1 so that the check after the close proves something: the scale ends at 1 and
    // does not return to this 0.5.
    engine::Time::timeScale = 0.5f;
    Press(button);
    ASSERT_TRUE(WaitUntilOpened());
    EXPECT_FALSE(audio->IsMusicPlaying());
    ASSERT_TRUE(network->Close());
    ASSERT_TRUE(RunUntil([&] { return !facade->InterstitialShowing(); }));
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    // Showing used up the loaded ad, so a new one has to become ready without another request from
    // the test.
    EXPECT_TRUE(RunUntil([&] { return facade->InterstitialAdIsLoad(); }));
    EXPECT_EQ(rewards.Total(), 0);
}

// An ad that opened and closed while music was off left the music player stopped; switching
// music on in the settings starts it again where it stood.
TEST_F(AdsClinicTest, MusicSwitchedOnAfterAnAdClosedWhileItWasOffPlaysAgain) {
    StartGame();
    SettingManager* settings = SettingManager::Instance();
    ASSERT_NE(settings, nullptr);
    settings->Music();  // off
    // The default of 1 means that a setting never stored would read as on and fail here.
    ASSERT_EQ(engine::Storage::Prefs().GetInt(Key::Music, 1), 0);
    audio->SetMusicPosition(12.5);  // where the (muted) music stands when the ad opens
    OpenDialogOf(AdType::Sign);
    ASSERT_TRUE(WaitUntilLoaded());
    Tap(AdType::Sign);
    ASSERT_TRUE(WaitUntilOpened());
    const float stoodAt = facade->t;
    EXPECT_FLOAT_EQ(stoodAt, 12.5f);
    ASSERT_TRUE(network->Finish());
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_FALSE(audio->IsMusicPlaying()) << "music off: the close leaves it stopped";
    EXPECT_EQ(rewards.Of(AdType::Sign), 1);

    // The close left the player stopped, so this toggle has to start it, at full volume and from
    // the old position, before any further frame.
    settings->Music();  // on
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1);
    EXPECT_NEAR(audio->MusicPosition(), stoodAt, 1e-4);
}

TEST_F(AdsClinicTest, TheStartLoadsBothAdsOfTheFirstNetworkAndSaysSo) {
    StartGame();
    // The whole list is compared, so an extra entry would fail as well.
    EXPECT_EQ(startLog, (std::vector<std::string>{"加载admob"}));
    EXPECT_EQ(facade->adsType, AdsType::Admob);
    EXPECT_TRUE(RunUntil([&] { return facade->IsLoaded() && facade->InterstitialAdIsLoad(); }));
}

TEST_F(AdsClinicTest, TheSecondNetworkLoadsNothingAndPaysOnlyInNoAdsMode) {
    StartGame();
    // An ad of the first network is ready before the switch, so IsLoaded turning false shows that
    // it does not count for the second.
    ASSERT_TRUE(WaitUntilLoaded());
    engine::LogCapture capture;
    // Lowered so that the switch's message reaches the capture; the former level, handed back
    // here, is restored right after.
    engine::LogLevel level = engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    // The number of ad units created so far. If it is unchanged after the tap and five seconds,
    // the second network has requested none.
    const size_t made = network->CreatedUnitIds().size();
    facade->SwitchAdType(AdsType::Pangolin);
    engine::Log::SetMinimumLevel(level);
    EXPECT_EQ(capture.Count("加载穿山甲"), 1);
    TapRaw(AdType::Sign);
    Run(5);
    EXPECT_FALSE(network->Showing());
    EXPECT_FALSE(facade->IsLoaded());
    EXPECT_EQ(network->CreatedUnitIds().size(), made) << "nothing is loaded for it";
    EXPECT_EQ(rewards.Total(), 0);
    Config::isNotAd = true;
    // The total was 0 after the first tap, so this single payment belongs to the second one.
    TapRaw(AdType::Sign);
    EXPECT_EQ(rewards.Of(AdType::Sign), 1);
}

}  // namespace
