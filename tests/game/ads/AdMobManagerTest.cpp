#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/AdUnitIds.h"
#include "tests/game/ads/AdsClinicTest.h"

namespace {

using testsupport::AdsClinicTest;

size_t RewardedObjectsMade(const SimulatedAdsSdk& network) {
    auto ids = network.CreatedUnitIds();
    return static_cast<size_t>(std::count_if(ids.begin(), ids.end(), [](const std::string& id) {
        return id == AdUnitIds::Test().rewarded;
    }));
}

class AdsAdapter : public AdsClinicTest {
  protected:
    // Game times at which a new rewarded ad was asked for, from now until `until`.
    std::vector<float> RequestTimes(float until) {
        std::vector<float> times;
        size_t made = RewardedObjectsMade(*network);
        while (engine::Time::time < until) {
            Run(frame);
            size_t now = RewardedObjectsMade(*network);
            if (now != made) times.push_back(engine::Time::time);
            made = now;
        }
        return times;
    }
};

// After each failed load the retry waits 5 s times the failures so far, on the game clock, and
// a success in between does not shorten the next wait.
TEST_F(AdsAdapter, RetriesWaitFiveTenFifteenThenTwentySecondsAfterASuccess) {
    ads.sim.fillRate = 0;
    ads.sim.loadSeconds = 0.5;
    StartGame();
    // Failures 0.5 s after each request: at 0.5 s, then after each retry.
    std::vector<float> retries = RequestTimes(17);
    ASSERT_EQ(retries.size(), 2u);
    EXPECT_NEAR(retries[0], 0.5f + 5, 0.05f);
    EXPECT_NEAR(retries[1], retries[0] + 0.5f + 10, 0.05f);
    network->SetFillRate(1);  // the third retry fills
    std::vector<float> third = RequestTimes(33);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_NEAR(third[0], retries[1] + 0.5f + 15, 0.05f);
    ASSERT_TRUE(WaitUntilLoaded());
    EXPECT_EQ(facade->adMob->checkNetworkCount, 3);

    // The ad is watched and closed; the next load fails, and its retry waits 20 s.
    network->SetFillRate(0);
    OpenDialogOf(AdType::Sign);
    Tap(AdType::Sign);
    ASSERT_TRUE(network->Finish());
    ASSERT_TRUE(WaitUntilClosed());
    const float closedAt = engine::Time::time;
    std::vector<float> after = RequestTimes(closedAt + 20.8f);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0], closedAt + 0.5f + 20, 0.1f);
    EXPECT_EQ(facade->adMob->checkNetworkCount, 4);
}

TEST_F(AdsAdapter, TheRetryWaitStandsStillWhileTheGameClockDoes) {
    ads.sim.fillRate = 0;
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return facade->adMob->Retrying(); }));
    const size_t made = RewardedObjectsMade(*network);
    engine::Time::timeScale = 0;
    Run(10);
    EXPECT_EQ(RewardedObjectsMade(*network), made);
    engine::Time::timeScale = 1;
    Run(5.1f);
    EXPECT_EQ(RewardedObjectsMade(*network), made + 1);
}

TEST_F(AdsAdapter, TheFailureCountStopsAtSixty) {
    ads.sim.fillRate = 0;
    StartGame();
    facade->adMob->checkNetworkCount = 59;
    ASSERT_TRUE(RunUntil([&] { return facade->adMob->checkNetworkCount == 60; }));
    const size_t made = RewardedObjectsMade(*network);
    Run(299);
    EXPECT_EQ(RewardedObjectsMade(*network), made) << "300 s from the 60th failure on";
    Run(2);
    EXPECT_EQ(RewardedObjectsMade(*network), made + 1);
    ASSERT_TRUE(RunUntil([&] { return facade->adMob->Retrying(); }));
    EXPECT_EQ(facade->adMob->checkNetworkCount, 60);
}

class AdsAdapterUnits : public AdsClinicTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AdsAdapterUnits, EveryAdObjectUsesTheUnitsOfItsSet) {
    StartGame();
    facade->adMob->adIsRelease = GetParam();
    const AdUnitIds units = AdUnitIds::For(GetParam());
    facade->adMob->Init();
    facade->adMob->InitializeSdk();
    Run(2);
    auto ids = network->CreatedUnitIds();
    ids.erase(ids.begin(), ids.begin() + 2);  // the two made at the start, as a test build
    EXPECT_EQ(ids, (std::vector<std::string>{units.rewarded, units.interstitial, units.banner}));
}

INSTANTIATE_TEST_SUITE_P(Sets, AdsAdapterUnits, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Release" : "Test"; });

TEST_F(AdsAdapter, TheBannerComesOnlyAfterTheSdkIsStartedAndShowsOnlyWhenAsked) {
    StartGame();
    facade->ShowBanner();
    facade->HideBanner();
    EXPECT_EQ(facade->adMob->bannerView, nullptr) << "no banner is ever asked for by itself";
    EXPECT_FALSE(network->BannerShown());
    Run(5);
    EXPECT_FALSE(facade->BannerIsLoaded());

    facade->adMob->InitializeSdk();
    ASSERT_TRUE(RunUntil([&] { return facade->BannerIsLoaded(); }));
    EXPECT_FALSE(network->BannerShown());
    facade->ShowBanner();
    EXPECT_TRUE(network->BannerShown());
    facade->HideBanner();
    EXPECT_FALSE(network->BannerShown());
}

// Loaded, failed and closed come over by a thread of their own; opening and the reward are
// queued straight from the network's thread, so a reward raised just before the close is
// known when the close is handled.
TEST_F(AdsAdapter, EachEventTakesItsOwnPathToTheMainThread) {
    StartGame();
    ASSERT_TRUE(WaitUntilLoaded());
    EXPECT_EQ(facade->adMob->HandOffsStarted(), 1u) << "the rewarded ad's load";
    OpenDialogOf(AdType::RandomEvent);
    Tap(AdType::RandomEvent);
    ASSERT_TRUE(WaitUntilOpened());
    Run(0.2f);
    EXPECT_EQ(facade->adMob->HandOffsStarted(), 1u) << "opening is queued directly";
    ASSERT_TRUE(network->Finish());
    ASSERT_TRUE(WaitUntilClosed());
    EXPECT_EQ(facade->adMob->HandOffsStarted(), 2u) << "the reward directly, the close by thread";
    EXPECT_EQ(rewards.Of(AdType::RandomEvent), 1);
    ASSERT_TRUE(WaitUntilLoaded());
    EXPECT_EQ(facade->adMob->HandOffsStarted(), 3u) << "the next ad's load";
    EXPECT_EQ(facade->adMob->HandOffsUnjoined(), 0u) << "each joined in the frame it started";
}

TEST_F(AdsAdapter, AfterShutdownNothingReachesTheQueueAndFramesGoOn) {
    StartGame();
    ASSERT_TRUE(WaitUntilLoaded());
    OpenDialogOf(AdType::Sign);
    Tap(AdType::Sign);
    facade->adMob->Shutdown();
    Run(5);
    EXPECT_TRUE(facade->RewardedShowing()) << "the close never came";
    EXPECT_EQ(rewards.Total(), 0);
    facade->adMob->RequestAndLoadRewardedAd();
    Run(2);
    EXPECT_FALSE(facade->IsLoaded());
}

// The network running freely on its own thread with no delays while the frames go on: many
// ads shown and finished, each paid once. For ThreadSanitizer (tools/sanitize thread).
TEST_F(AdsAdapter, ManyAdsOnAFreeRunningNetworkEachPayOnce) {
    ads.sim.lockstep = false;
    ads.sim.loadSeconds = ads.sim.openSeconds = ads.sim.watchSeconds = ads.sim.closeSeconds = 0;
    StartGame();
    OpenDialogOf(AdType::Skip);
    constexpr int kAds = 60;
    int shown = 0;
    for (int frames = 0; frames < 200000 && rewards.Total() < kAds; ++frames) {
        Run(frame);
        if (facade->IsLoaded() && shown == rewards.Total()) {
            ButtonOf(AdType::Skip)->Rearm();
            Tap(AdType::Skip);
            if (facade->RewardedShowing()) ++shown;
        }
        if (network->Showing()) network->Finish();
    }
    EXPECT_EQ(rewards.Of(AdType::Skip), kAds);
    EXPECT_EQ(shown, kAds);
}

}  // namespace
