/*
 * Drives the simulated ad network with a hand-stepped clock and checks which rewarded-ad events it
 * raises, in what order and after what delay. Time moves only through OnFrame, which Clock calls
 * with a growing absolute time, so seconds of loading and watching pass without a real wait. The
 * ad's callbacks arrive on a thread of the network and are gathered by Recorder under a lock, and
 * a test takes them after a run. The checks follow a run with no wait of their own, so they count
 * on the events having arrived by the time it returns.
 */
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
    // Empties the list as it reads it, so each call gives what came since the last one and a test
    // can check one stretch of time after another.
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
    // Taken where the recorder is built, which is the test's own thread; Add compares the thread
    // of each event with it.
    std::thread::id main_ = std::this_thread::get_id();
    bool onMain_ = false;
};

// Steps the network's clock in frames of 1/60 s.
struct Clock {
    SimulatedAdsSdk& network;
    double now = 0;
    void Run(double seconds) {
        // The 1e-9 keeps a rounding error in the sum of frames from adding one frame too many:
        // Run(0.1) is meant to be 6 frames. Run(0) makes no frame at all, which the case finished
        // before its opening needs.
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

// A rewarded ad made on a network of the fast options, with what it raises recorded.
struct OneAd {
    explicit OneAd(SimulatedAdsOptions o = Fast()) : network(o) { ad->SetEvents(rec.Events()); }
    ~OneAd() { network.Shutdown(); }  // before the recorder goes
    // The order of these members matters: the clock binds to the network and the ad is made from
    // it, so the network has to come first. The callbacks hold a plain pointer to the recorder,
    // hence the Shutdown in the destructor body, which runs before any member is destroyed.
    SimulatedAdsSdk network;
    Clock clock{network};
    Recorder rec;
    std::shared_ptr<sdk::RewardedAd> ad = network.CreateRewardedAd("test/rewarded");
};

// The same, loaded.
struct LoadedAd : OneAd {
    // Leaves the clock at 1.1 s, just past the load delay of 1 s, and throws away the "loaded"
    // event, so that a test sees only what its own steps raise.
    explicit LoadedAd(SimulatedAdsOptions o = Fast()) : OneAd(o) {
        ad->Load({});
        clock.Run(1.1);
        rec.Take();
    }
};

TEST(AdsSim, ALoadRaisesLoadedAfterItsDelayOnTheNetworksThread) {
    OneAd one;
    one.ad->Load({});
    one.clock.Run(0.95);
    EXPECT_TRUE(one.rec.Take().empty());
    EXPECT_FALSE(one.ad->IsLoaded());
    one.clock.Run(0.1);
    EXPECT_EQ(one.rec.Take(), (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(one.ad->IsLoaded());
    EXPECT_FALSE(one.rec.OnMainThread());
}

TEST(AdsSim, TheSameSeedFillsTheSameLoads) {
    auto fills = [](uint32_t seed) {
        SimulatedAdsOptions o = Fast();
        // With a rate of 1 the seed could not show. At one half, 32 loads give a pattern of 32
        // digits in which both outcomes are expected, and another seed is expected to give another
        // pattern.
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
    double watched;  // seconds on screen before the player acts
    bool finish;     // the script's finish rather than the close button
    std::vector<std::string> events;
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsSimShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(AdsSimShow, RaisesTheEventsOfWhatThePlayerDid) {
    const ShowCase& c = GetParam();
    SimulatedAdsOptions o = Fast();
    o.rewardAfterClose = c.rewardAfterClose;
    LoadedAd loaded(o);
    loaded.ad->Show();
    EXPECT_TRUE(loaded.network.Showing());
    EXPECT_FALSE(loaded.ad->IsLoaded()) << "a shown ad is used up";
    loaded.clock.Run(c.watched);
    // Both calls report whether there was an ad to act on. Finish earns the reward however little
    // was watched, while Close before the end of the countdown earns none.
    EXPECT_TRUE(c.finish ? loaded.network.Finish() : loaded.network.Close());
    // Far longer than the 0.1 s that closing takes, so a reward that follows the close has come
    // too, and an event too many would show in the list.
    loaded.clock.Run(5);
    EXPECT_EQ(loaded.rec.Take(), c.events);
    EXPECT_FALSE(loaded.network.Showing());
}

// Opening 0.2 s after the show, then a countdown of 3 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsSimShow,
    ::testing::Values(
        ShowCase{"WatchedToTheEndThenClosed", false, 3.25, false, {"opening", "reward", "closed"}},
        ShowCase{"ClosedBeforeTheCountdownEnds", false, 1, false, {"opening", "closed"}},
        ShowCase{"FinishedByAScript", false, 0.5, true, {"opening", "reward", "closed"}},
        ShowCase{"FinishedBeforeItOpened", false, 0, true, {"opening", "reward", "closed"}},
        ShowCase{
            "ANetworkThatRewardsAfterTheClose", true, 3.25, false, {"opening", "closed", "reward"}},
        ShowCase{"ClosedEarlyOnANetworkThatRewardsAfterTheClose",
                 true,
                 1,
                 false,
                 {"opening", "closed"}}));

TEST(AdsSim, TheViewCountsDownToTheReward) {
    LoadedAd loaded;
    loaded.ad->Show();
    EXPECT_FALSE(loaded.network.View().opened);
    EXPECT_DOUBLE_EQ(loaded.network.View().secondsLeft, 3);
    loaded.clock.Run(1.2);
    SimulatedAdView view = loaded.network.View();
    EXPECT_EQ(view.kind, SimulatedAdView::Kind::Rewarded);
    EXPECT_TRUE(view.opened);
    // 1.2 s after the show the ad has been open for 1 s, which leaves 3 - 1 = 2 s; the tolerance
    // is three frames.
    EXPECT_NEAR(view.secondsLeft, 2, 0.05);
    EXPECT_FALSE(view.rewardEarned);
    // Now 3.3 s after the show, past the 3.2 s at which the countdown ends.
    loaded.clock.Run(2.1);
    EXPECT_TRUE(loaded.network.View().rewardEarned);
    EXPECT_TRUE(loaded.network.Showing()) << "the ad waits for the player's close";
}

TEST(AdsSim, AShowOfAnAdThatIsNotLoadedDoesNothing) {
    SimulatedAdsSdk network(Fast());
    auto unloaded = network.CreateRewardedAd("test/rewarded");
    unloaded->Show();
    EXPECT_FALSE(network.Showing());

    LoadedAd loaded;
    loaded.network.ExpireLoadedAds();
    EXPECT_FALSE(loaded.ad->IsLoaded());
    loaded.ad->Show();
    // Longer than the opening delay of 0.2 s, so a show that had started by mistake would have
    // raised "opening".
    loaded.clock.Run(1);
    EXPECT_TRUE(loaded.rec.Take().empty());
    EXPECT_FALSE(loaded.network.Showing());
    EXPECT_FALSE(loaded.network.Close());
    EXPECT_FALSE(loaded.network.Finish());
}

TEST(AdsSim, ALoadedAdExpires) {
    SimulatedAdsOptions o = Fast();
    o.expireSeconds = 10;
    LoadedAd loaded(o);  // loaded at 1 s
    // The fixture stops at 1.1 s, so this reaches 10.9 s, just short of the expiry at 1 + 10 = 11
    // s; the next run goes on to 11.2 s.
    loaded.clock.Run(9.8);
    EXPECT_TRUE(loaded.ad->IsLoaded());
    loaded.clock.Run(0.3);
    EXPECT_FALSE(loaded.ad->IsLoaded());
}

TEST(AdsSim, NoEventAfterShutdown) {
    OneAd one;
    one.ad->Load({});
    // The load is still pending here, and the 2 s that follow pass its delay. OneAd's destructor
    // shuts the network down again, so a second Shutdown has to be accepted.
    one.network.Shutdown();
    one.clock.Run(2);
    EXPECT_TRUE(one.rec.Take().empty());
}

TEST(AdsSim, TheMainThreadExecutorRunsInTheNextFrame) {
    SimulatedAdsSdk network(Fast());
    int ran = 0;
    std::thread other([&] { network.RunOnMainThread([&] { ++ran; }); });
    // Joined before the count is read, so the call is known to be queued and a zero means that it
    // waits for a frame.
    other.join();
    EXPECT_EQ(ran, 0);
    network.OnFrame(0.1);
    EXPECT_EQ(ran, 1);
    network.OnFrame(0.2);
    EXPECT_EQ(ran, 1);
}

}  // namespace
