#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/sim/SimulatedAdsSdk.h"

namespace {

// The events one rewarded ad raised, and whether any came on the caller's thread.
class Recorder {
  public:
    sdk::RewardedAdEvents Events() {
        sdk::RewardedAdEvents e;
        e.loaded = [this] { Add("loaded"); };
        e.failedToLoad = [this](const std::string&) { Add("failed"); };
        e.opening = [this] { Add("opening"); };
        e.userEarnedReward = [this] { Add("reward"); };
        e.closed = [this] { Add("closed"); };
        return e;
    }
    std::vector<std::string> Take() {
        std::lock_guard guard(mutex_);
        return std::exchange(events_, {});
    }
    bool OnMainThread() const { return onMain_; }

  private:
    void Add(const char* name) {
        std::lock_guard guard(mutex_);
        events_.push_back(name);
        if (std::this_thread::get_id() == main_) onMain_ = true;
    }
    std::mutex mutex_;
    std::vector<std::string> events_;
    std::thread::id main_ = std::this_thread::get_id();
    bool onMain_ = false;
};

// Steps the network's clock in frames of 1/60 s.
struct Clock {
    SimulatedAdsSdk& network;
    double now = 0;
    void Run(double seconds) {
        for (double end = now + seconds - 1e-9; now < end;) network.OnFrame(now += 1.0 / 60);
    }
};

SimulatedAdsOptions Fast() {
    SimulatedAdsOptions o;
    o.loadSeconds = 1;
    o.openSeconds = 0.2;
    o.watchSeconds = 3;
    o.closeSeconds = 0.1;
    o.fillRate = 1;
    return o;
}

TEST(AdsSim, ALoadRaisesLoadedAfterItsDelayOnTheNetworksThread) {
    SimulatedAdsSdk network(Fast());
    Clock clock{network};
    Recorder rec;
    auto ad = network.CreateRewardedAd("test/rewarded");
    ad->SetEvents(rec.Events());
    ad->Load({});
    clock.Run(0.95);
    EXPECT_TRUE(rec.Take().empty());
    EXPECT_FALSE(ad->IsLoaded());
    clock.Run(0.1);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_FALSE(rec.OnMainThread());
}

TEST(AdsSim, TheSameSeedFillsTheSameLoads) {
    auto fills = [](uint32_t seed) {
        SimulatedAdsOptions o = Fast();
        o.fillRate = 0.5;
        o.seed = seed;
        SimulatedAdsSdk network(o);
        Clock clock{network};
        std::vector<std::shared_ptr<sdk::RewardedAd>> ads;
        for (int i = 0; i < 32; ++i) {
            ads.push_back(network.CreateRewardedAd("test/rewarded"));
            ads.back()->Load({});
        }
        clock.Run(1.1);
        std::string pattern;
        for (auto& ad : ads) pattern += ad->IsLoaded() ? '1' : '0';
        return pattern;
    };
    EXPECT_EQ(fills(11), fills(11));
    EXPECT_NE(fills(11), fills(12));
    EXPECT_NE(fills(11).find('1'), std::string::npos);
    EXPECT_NE(fills(11).find('0'), std::string::npos);
}

// What the player (or a script) does with the ad on screen, and what the network raises.
struct ShowCase {
    const char* name;
    bool rewardAfterClose;
    std::function<void(SimulatedAdsSdk&, Clock&)> play;
    std::vector<std::string> events;
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsSimShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(AdsSimShow, RaisesTheEventsOfWhatThePlayerDid) {
    SimulatedAdsOptions o = Fast();
    o.rewardAfterClose = GetParam().rewardAfterClose;
    SimulatedAdsSdk network(o);
    Clock clock{network};
    Recorder rec;
    auto ad = network.CreateRewardedAd("test/rewarded");
    ad->SetEvents(rec.Events());
    ad->Load({});
    clock.Run(1.1);
    rec.Take();
    ad->Show();
    EXPECT_TRUE(network.Showing());
    EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
    GetParam().play(network, clock);
    clock.Run(0.5);
    EXPECT_EQ(rec.Take(), GetParam().events);
    EXPECT_FALSE(network.Showing());
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsSimShow,
                         ::testing::Values(ShowCase{"WatchedToTheEndThenClosed",
                                                    false,
                                                    [](SimulatedAdsSdk& n, Clock& c) {
                                                        c.Run(3.25);
                                                        EXPECT_TRUE(n.View().rewardEarned);
                                                        n.Close();
                                                    },
                                                    {"opening", "reward", "closed"}},
                                           ShowCase{"ClosedBeforeTheCountdownEnds",
                                                    false,
                                                    [](SimulatedAdsSdk& n, Clock& c) {
                                                        c.Run(1);
                                                        EXPECT_NEAR(n.View().secondsLeft, 2.2,
                                                                    0.05);
                                                        n.Close();
                                                        c.Run(5);
                                                    },
                                                    {"opening", "closed"}},
                                           ShowCase{"FinishedByAScript",
                                                    false,
                                                    [](SimulatedAdsSdk& n, Clock& c) {
                                                        c.Run(0.5);
                                                        n.Finish();
                                                    },
                                                    {"opening", "reward", "closed"}},
                                           ShowCase{"FinishedBeforeItOpened",
                                                    false,
                                                    [](SimulatedAdsSdk& n, Clock&) { n.Finish(); },
                                                    {"opening", "reward", "closed"}},
                                           ShowCase{"ANetworkThatRewardsAfterTheClose",
                                                    true,
                                                    [](SimulatedAdsSdk& n, Clock& c) {
                                                        c.Run(3.25);
                                                        n.Close();
                                                    },
                                                    {"opening", "closed", "reward"}},
                                           ShowCase{"ClosedEarlyOnANetworkThatRewardsAfterTheClose",
                                                    true,
                                                    [](SimulatedAdsSdk& n, Clock& c) {
                                                        c.Run(1);
                                                        n.Close();
                                                    },
                                                    {"opening", "closed"}}));

TEST(AdsSim, AShowOfAnAdThatIsNotLoadedDoesNothing) {
    SimulatedAdsSdk network(Fast());
    Clock clock{network};
    Recorder rec;
    auto ad = network.CreateRewardedAd("test/rewarded");
    ad->SetEvents(rec.Events());
    ad->Show();
    ad->Load({});
    clock.Run(1.1);
    network.ExpireLoadedAds();
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();
    clock.Run(1);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"loaded"}));
    EXPECT_FALSE(network.Showing());
    EXPECT_FALSE(network.Close());
    EXPECT_FALSE(network.Finish());
}

TEST(AdsSim, ALoadedAdExpires) {
    SimulatedAdsOptions o = Fast();
    o.expireSeconds = 10;
    SimulatedAdsSdk network(o);
    Clock clock{network};
    auto ad = network.CreateRewardedAd("test/rewarded");
    ad->Load({});
    clock.Run(10.9);
    EXPECT_TRUE(ad->IsLoaded());
    clock.Run(0.3);
    EXPECT_FALSE(ad->IsLoaded());
}

TEST(AdsSim, NoEventAfterShutdown) {
    SimulatedAdsSdk network(Fast());
    Clock clock{network};
    Recorder rec;
    auto ad = network.CreateRewardedAd("test/rewarded");
    ad->SetEvents(rec.Events());
    ad->Load({});
    network.Shutdown();
    clock.Run(2);
    EXPECT_TRUE(rec.Take().empty());
}

TEST(AdsSim, TheMainThreadExecutorRunsInTheNextFrame) {
    SimulatedAdsSdk network(Fast());
    int ran = 0;
    std::thread other([&] { network.RunOnMainThread([&] { ++ran; }); });
    other.join();
    EXPECT_EQ(ran, 0);
    network.OnFrame(0.1);
    EXPECT_EQ(ran, 1);
    network.OnFrame(0.2);
    EXPECT_EQ(ran, 1);
}

}  // namespace
