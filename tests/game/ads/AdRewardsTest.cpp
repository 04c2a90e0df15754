/*
 * Checks that a reward goes to the receiver installed for its kind, and that Pay returns false
 * when there is none. The receivers are held outside the tests, so each test depends on what
 * earlier ones left installed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/ads/AdRewards.h"

namespace {

struct Receiver : AdRewards::Receiver {
    int paid = 0;
    AdType last = AdType::Sign;
    void ReceiveAdReward(AdType type) override {
        ++paid;
        last = type;
    }
};

TEST(AdsRewards, AKindWithNoReceiverPaysNothingAndSaysSoOnce) {
    // Forgets messages already logged once, or an earlier test could have used up the one counted
    // here.
    engine::Log::ResetOnce();
    engine::LogCapture capture;
    ASSERT_FALSE(AdRewards::HasReceiver(AdType::BlindBox));
    EXPECT_FALSE(AdRewards::Pay(AdType::BlindBox));
    EXPECT_FALSE(AdRewards::Pay(AdType::BlindBox));
    EXPECT_EQ(capture.Count("BlindBox reward has nothing to pay it"), 1);
}

TEST(AdsRewards, EachKindPaysItsOwnReceiverUntilItIsUninstalled) {
    Receiver sign, skip, newer;
    AdRewards::Install(AdType::Sign, &sign);
    AdRewards::Install(AdType::Skip, &skip);
    EXPECT_TRUE(AdRewards::Pay(AdType::Skip));
    EXPECT_EQ(skip.paid, 1);
    EXPECT_EQ(skip.last, AdType::Skip);
    EXPECT_EQ(sign.paid, 0);

    AdRewards::Install(AdType::Sign, &newer);
    AdRewards::Uninstall(AdType::Sign, &sign);  // an older one leaving takes nothing with it
    EXPECT_TRUE(AdRewards::Pay(AdType::Sign));
    EXPECT_EQ(newer.paid, 1);
    EXPECT_EQ(sign.paid, 0);

    // The receivers are locals, registered by address, so they must be taken out before the test
    // returns. The first one needs no call, since newer has replaced it.
    AdRewards::Uninstall(AdType::Sign, &newer);
    AdRewards::Uninstall(AdType::Skip, &skip);
    engine::LogCapture quiet;
    EXPECT_FALSE(AdRewards::Pay(AdType::Sign));
    EXPECT_FALSE(AdRewards::Pay(AdType::Skip));
}

}  // namespace
