/*
 * Plays the random events of a test clinic: offers that appear over time, the panel that presents
 * one, the ad that pays for it and the countdown of a timed effect. Most tests skip the offer and
 * open the panel directly, then pay through AdRewards and let time run. Accepting a speed-up or
 * double income starts its countdown and sets what RunningEvents reports; accepting the investor
 * pays coins. Each accepted event also counts towards the daily mission kept under Key::Random.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/ads/AdRewards.h"
#include "game/core/Key.h"
#include "game/engagement/EventBtn.h"
#include "game/engagement/EventManager.h"
#include "game/engagement/RunningEvents.h"
#include "game/presentation/UIManager.h"
#include "tests/game/support/ClinicTest.h"

namespace {

using testsupport::ClinicTest;

class RandomEvents : public ClinicTest {
  protected:
    void Start() {
        StartClinic();
        events = EventManager::instance;
        ASSERT_NE(events, nullptr);
    }

    // The player taps the offer of `type` (it must be on screen).
    void TapOffer(EventType type) {
        // Goes through the click handler of the offer's own button, so the offer is used up just
        // as by a tap.
        for (EventBtn* b : events->eventBtnList)
            if (b->thisEventType == type) {
                engine::PointerEventData data;
                b->gameObject->GetComponent<engine::Button>()->OnPointerClick(data);
                return;
            }
        // FAIL returns from the function without a value, which is why this helper has to be void.
        FAIL() << "no offer of " << EventTypeName(type);
    }
    // The panel opens for `type` and its ad is watched: the reward goes where the ads pay it.
    void Accept(EventType type) {
        // Opens the panel without an offer on screen. The payment needs an open panel, and the 0.2
        // s after it show up in the countdowns: 30 s then read 00:29.
        events->ShowEventPanel(type);
        Run(0.3f);
        AdRewards::Pay(AdType::RandomEvent);
        Run(0.2f);
    }
    bool Idle(EventType type) const {
        const auto& idle = events->idleEventTypeList;
        return std::find(idle.begin(), idle.end(), type) != idle.end();
    }
    // A missing key reads as 0 too; a test that must tell the two apart asks HasKey.
    int Random() const { return engine::Storage::Prefs().GetInt(Key::Random, 0); }

    EventManager* events = nullptr;
};

// A type is idle until it is offered, so three types allow three offers. An expiry that finds none
// idle still sets the next delay; otherwise offers would stop for good once all three stood.
TEST_F(RandomEvents, AtMostThreeOffersStandAndTheNextExpiryOffersNothingButTheChainGoesOn) {
    Start();
    EXPECT_TRUE(events->eventBtnList.empty());
    // Offers come every 15 to 30 s: three have come within 90 s.
    Run(90.5f);
    ASSERT_EQ(events->eventBtnList.size(), 3u);
    EXPECT_TRUE(events->idleEventTypeList.empty());
    std::array<bool, kEventTypeCount> offered{};
    for (EventBtn* b : events->eventBtnList) offered[static_cast<int>(b->thisEventType)] = true;
    EXPECT_EQ(offered, (std::array<bool, kEventTypeCount>{true, true, true})) << "one per type";
    // Read from the manager because the delay is random; waiting just past it hits the fourth
    // expiry exactly.
    const float untilNext = events->NextOfferIn();
    ASSERT_GT(untilNext, 0.f);
    Run(untilNext + 0.1f);
    EXPECT_EQ(events->eventBtnList.size(), 3u) << "the fourth expiry offered nothing";
    EXPECT_GE(events->NextOfferIn(), EventManager::kMinOfferDelay - 0.2f) << "and waits again";

    // A tapped offer's type can be offered again at once.
    TapOffer(EventType::Double);
    EXPECT_TRUE(Idle(EventType::Double));
    EXPECT_EQ(events->eventBtnList.size(), 2u);
    EXPECT_TRUE(UIManager::IsShown(events->eventWindow->transform));
    EXPECT_EQ(events->curEventType, EventType::Double);
    // The longest delay is 30 s, so one expiry is certain, and the only idle type is the one just
    // tapped.
    Run(30.5f);
    EXPECT_EQ(events->eventBtnList.size(), 3u);
}

// With the scale at 0, anything timed by the game clock would stand still. 10.5 s after the
// payment double income has 49.5 s left, shown as 00:49.
TEST_F(RandomEvents, OffersPanelAndCountdownsRunOnRealTimeWhileTheGameClockStands) {
    Start();
    engine::Time::timeScale = 0;
    Run(31);
    EXPECT_FALSE(events->eventBtnList.empty());
    events->ShowEventPanel(EventType::Double);
    Run(0.3f);
    EXPECT_EQ(events->eventWindow->transform->LocalScale(), engine::Vector3::One()) << "opened";
    AdRewards::Pay(AdType::RandomEvent);
    Run(10.5f);
    EXPECT_EQ(events->doubleCountdownText->text, "00:49");
    EXPECT_FALSE(UIManager::IsShown(events->eventWindow->transform)) << "and closed";
    // The scale is shared state, so it is put back to normal once the test is through.
    engine::Time::timeScale = 1;
}

// Without the investor among the idle types the other two share the draws, about 0.5 each. Over
// 10,000 draws the spread of a share near 0.8 is about 0.004, so a tolerance of 0.015 leaves room
// for chance.
TEST_F(RandomEvents, TheInvestorComesFirstSevenTimesInTenOtherwiseAnyIdleType) {
    Start();
    std::array<int, kEventTypeCount> all{}, withoutCoin{};
    for (int i = 0; i < 10000; ++i) ++all[static_cast<int>(events->ChooseType())];
    events->idleEventTypeList = {EventType::Accelerate, EventType::Double};
    for (int i = 0; i < 10000; ++i) ++withoutCoin[static_cast<int>(events->ChooseType())];
    // With all three idle: 0.7 + 0.3 / 3 for the investor, 0.1 for each of the others.
    EXPECT_NEAR(all[2] / 10000.0, 0.8, 0.015);
    EXPECT_NEAR(all[0] / 10000.0, 0.1, 0.015);
    EXPECT_NEAR(all[1] / 10000.0, 0.1, 0.015);
    EXPECT_EQ(withoutCoin[2], 0) << "only idle types are offered";
    EXPECT_NEAR(withoutCoin[0] / 10000.0, 0.5, 0.02);
}

// The second payment comes 10.5 s into the first countdown. After another 25.2 s the first would
// have ended (35.7 s), while the second still has 4.8 s to go, so the flag may fall only at the
// end of the second.
TEST_F(RandomEvents, AcceptingARunningSpeedUpRestartsItsCountdownAndKeepsTheFlag) {
    Start();
    Accept(EventType::Accelerate);
    EXPECT_TRUE(events->isMagicHourglass);
    EXPECT_TRUE(RunningEvents::SpeedUp());
    EXPECT_TRUE(events->accelerateCountdownImg->ActiveSelf());
    EXPECT_EQ(events->accelerateCountdownText->text, "00:29");
    Run(10);
    EXPECT_EQ(events->accelerateCountdownText->text, "00:19");
    events->ShowEventPanel(EventType::Accelerate);
    Run(0.3f);
    EXPECT_TRUE(events->isMagicHourglass) << "set throughout";
    AdRewards::Pay(AdType::RandomEvent);
    EXPECT_EQ(events->accelerateCountdownText->text, "00:30") << "from the full length again";
    Run(0.2f);
    EXPECT_EQ(events->accelerateCountdownText->text, "00:29");
    Run(25);
    EXPECT_TRUE(events->isMagicHourglass) << "the first countdown's end does not stop it";
    Run(5.5f);
    EXPECT_FALSE(events->isMagicHourglass);
    EXPECT_FALSE(RunningEvents::SpeedUp());
    EXPECT_FALSE(events->accelerateCountdownImg->ActiveSelf());
    EXPECT_EQ(Random(), 2);
}

// The two countdowns are independent. When the speed-up has run 30.3 s and ended, double income
// stands at 30.8 s of its 60.
TEST_F(RandomEvents, SpeedUpAndDoubleIncomeRunSideBySideAndTheKeeperWalksFaster) {
    Start();
    Accept(EventType::Double);
    EXPECT_TRUE(RunningEvents::DoubleIncome());
    EXPECT_EQ(events->doubleCountdownText->text, "00:59");
    Accept(EventType::Accelerate);
    Run(0.1f);
    EXPECT_EQ(keeper->moveSpeed, 11);
    EXPECT_TRUE(RunningEvents::DoubleIncome());
    EXPECT_TRUE(events->doubleCountdownImg->ActiveSelf());
    EXPECT_TRUE(events->accelerateCountdownImg->ActiveSelf());
    Run(30);
    EXPECT_EQ(keeper->moveSpeed, 9) << "the speed-up ended";
    EXPECT_TRUE(RunningEvents::DoubleIncome()) << "double income runs for 60 s";
    Run(30);
    EXPECT_FALSE(RunningEvents::DoubleIncome());
}

// Part seconds are cut off, not rounded: 59.99 reads 00:59 and 0.4 reads 00:00.
TEST(RandomEventsLabel, CountsDownInMinutesAndSeconds) {
    EXPECT_EQ(EventManager::CountdownLabel(60), "01:00");
    EXPECT_EQ(EventManager::CountdownLabel(59.99f), "00:59");
    EXPECT_EQ(EventManager::CountdownLabel(30), "00:30");
    EXPECT_EQ(EventManager::CountdownLabel(0.4f), "00:00");
    EXPECT_EQ(EventManager::CountdownLabel(0), "00:00");
}

// The gift is drawn from the balance at the opening, between half and one and a half times it: 500
// to 1500 for 1000 coins. Drawn again at the payment, it would be at least 2500 for 5000 coins.
TEST_F(RandomEvents, TheGiftIsFixedWhenThePanelOpensAndPaidExactlyOnce) {
    Start();
    gm->AddGoldCoinNum(1000);
    events->ShowEventPanel(EventType::GetCoin);
    const int32_t gift = events->investorMoney;
    ASSERT_GE(gift, 500);
    ASSERT_LE(gift, 1500);
    EXPECT_EQ(events->eventRewardText->text, "Get " + std::to_string(gift) + " gold coins");
    gm->AddGoldCoinNum(4000);  // collected while the panel is open
    Run(0.3f);
    AdRewards::Pay(AdType::RandomEvent);
    EXPECT_EQ(gm->GoldCoinNum(), 5000 + gift) << "the amount shown, paid at once";
    Run(0.05f);
    AdRewards::Pay(AdType::RandomEvent);  // a second reward for the same opening
    Run(1.5f);
    EXPECT_EQ(gm->GoldCoinNum(), 5000 + gift);
    EXPECT_EQ(Random(), 1);
    EXPECT_FALSE(UIManager::IsShown(events->eventWindow->transform));
}

// The largest int32_t is 2,147,483,647, which leaves room for 647 coins. The cap is applied before
// the panel shows the amount, so text and payment agree.
TEST_F(RandomEvents, NearTheLimitTheGiftTakesTheBalanceUpToItAndNoFurther) {
    Start();
    gm->AddGoldCoinNum(2'147'483'000);
    events->ShowEventPanel(EventType::GetCoin);
    EXPECT_EQ(events->investorMoney, 647) << "any factor from 0.5 on would pass the limit";
    EXPECT_EQ(events->eventRewardText->text, "Get 647 gold coins");
    AdRewards::Pay(AdType::RandomEvent);
    EXPECT_EQ(gm->GoldCoinNum(), std::numeric_limits<int32_t>::max());
}

// Closing the panel gives up the offer, so an ad that ends afterwards finds nothing to pay. The
// mission's key is not even written as 0.
TEST_F(RandomEvents, DecliningCountsNothingAndALateRewardPaysNothing) {
    Start();
    gm->AddGoldCoinNum(1000);
    events->ShowEventPanel(EventType::GetCoin);
    Run(0.3f);
    events->EventCloseBtnOnclick();
    AdRewards::Pay(AdType::RandomEvent);
    Run(1);
    EXPECT_EQ(gm->GoldCoinNum(), 1000);
    EXPECT_EQ(Random(), 0);
    EXPECT_FALSE(engine::Storage::Prefs().HasKey(Key::Random));
}

// The mission's goal is 5; until it is claimed, further events leave the count there.
TEST_F(RandomEvents, SevenAcceptedEventsWithTheMissionUnclaimedHoldRandomAtFive) {
    Start();
    for (int i = 0; i < 7; ++i) Accept(EventType::GetCoin);
    EXPECT_EQ(Random(), 5);
    EXPECT_TRUE(UIManager::Instance()->taskPoint->ActiveSelf()) << "the mission marker lit";
}

// Daily[3] is the claimed mark of this mission. It is stored as a number here, and its presence is
// enough to let the count go past the goal.
TEST_F(RandomEvents, WithTheMissionClaimedAcceptedEventsCountOn) {
    engine::Storage::Prefs().SetInt(Key::Daily[3], 1);
    Start();
    for (int i = 0; i < 7; ++i) Accept(EventType::GetCoin);
    EXPECT_EQ(Random(), 7);
}

}  // namespace
