#include <algorithm>
#include <climits>

#include "PlotScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/Config.h"

namespace plot_test {
namespace {

// The plot of these tests is the Bathe shop's: offered for `price` at the middle door, with a
// blocking wall across the doorway; its remaining price lives in slot 1. What its unlock
// reveals is the shop tests' business (ClinicPlotsTest).
class BuildControlTest : public PlotScene {
  protected:
    void StartWithPlot(int price, BuildingStates state = BuildingStates::NeedGold,
                       bool blocker = true) {
        layout::Plot& bathe = clinic.layout.shops[1].plot;
        bathe.price = price;
        bathe.state = static_cast<layout::PlotState>(state);
        if (!blocker) bathe.collider.reset();
        Start();
        plot = Plot("Bathe");
    }

    // Stands on the plot long enough for the countdown and a whole payment.
    void PayInFull() {
        Enter(plot);
        Step(Config::UseMoneyCountDownTime + 0.1f + 1.5f + 0.1f);
    }

    static constexpr int kSlot = 1;
    BuildControl* plot = nullptr;
};

struct PaymentCase {
    int price;
    int balance;
    int steps;      // "Drift" sounds, one per step
    int firstStep;  // gold taken by the first step
    int lastStep;   // and by the last one
    int remaining;  // the price still due afterwards
    bool unlocks;
};

void PrintTo(const PaymentCase& c, std::ostream* os) {
    *os << "price " << c.price << ", balance " << c.balance;
}

class PaymentTable : public BuildControlTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentTable, DrainsTheBalanceInAtMostThirtyStepsAndStoresBothSidesTogether) {
    const PaymentCase& c = GetParam();
    StartWithPlot(c.price);
    SetGold(c.balance);
    Sounds();

    // Every frame, the stored balance and the stored remaining price tell the same story: gold
    // that left the balance is in the plot.
    std::vector<int> taken;
    int last = c.balance;
    Enter(plot);
    Step(Config::UseMoneyCountDownTime + 0.1f + 1.5f + 0.1f, [&] {
        int gold = Gold()->GoldCoinNum();
        if (gold != last) taken.push_back(last - gold);
        last = gold;
        // Nothing stored yet (or an empty slot while nothing was taken) is the full price.
        int stored = StoredPrice(kSlot);
        int remaining = stored > 0 ? stored : (StoredGold() == c.balance ? c.price : 0);
        EXPECT_EQ(StoredGold() + (c.price - remaining), c.balance) << "at " << engine::Time::time;
    });

    ASSERT_EQ(static_cast<int>(taken.size()), c.steps);
    EXPECT_EQ(taken.front(), c.firstStep);
    EXPECT_EQ(taken.back(), c.lastStep);
    EXPECT_EQ(Count(Sounds(), "Drift"), c.steps);
    EXPECT_EQ(plot->requiredCost, c.remaining);
    EXPECT_EQ(Gold()->GoldCoinNum(), c.balance - (c.price - c.remaining));
    EXPECT_EQ(plot->states, c.unlocks ? BuildingStates::Show : BuildingStates::NeedGold);
    EXPECT_EQ(Label(plot), std::to_string(c.remaining));

    // Staying on the plot starts nothing more; leaving stores what is still due.
    Step(2);
    EXPECT_EQ(plot->requiredCost, c.remaining);
    Leave(plot);
    EXPECT_EQ(StoredPrice(kSlot), c.remaining);
}

INSTANTIATE_TEST_SUITE_P(Examples, PaymentTable,
                         ::testing::Values(PaymentCase{100, 1000, 30, 3, 13, 0, true},
                                           PaymentCase{100, 17, 17, 1, 1, 83, false},
                                           PaymentCase{5, 1000, 5, 1, 1, 0, true},
                                           PaymentCase{1, 1, 1, 1, 1, 0, true},
                                           PaymentCase{31, 31, 30, 1, 2, 0, true},
                                           PaymentCase{1000, 45, 30, 1, 16, 955, false}));

TEST_F(BuildControlTest,
       APaymentStartsAfterTheCountdownAndTakesAFurtherTenthAndOneAndAHalfSeconds) {
    StartWithPlot(100);
    SetGold(1000);
    float entered = engine::Time::time;
    float firstStep = -1, lastStep = -1, unlocked = -1;
    int last = 1000;
    Enter(plot);
    Step(3, [&] {
        float t = engine::Time::time - entered;
        if (Gold()->GoldCoinNum() != last) {
            if (firstStep < 0) firstStep = t;
            lastStep = t;
            last = Gold()->GoldCoinNum();
        }
        if (unlocked < 0 && plot->states == BuildingStates::Show) unlocked = t;
    });
    // 0.7 s of countdown, 0.1 s of wait, 30 steps 0.05 s apart, the unlock after the last wait.
    // Frames are 0.01 s: each moment is checked to within two frames on either side.
    EXPECT_NEAR(firstStep, 0.8f, 0.021f);
    EXPECT_NEAR(lastStep, 0.8f + 29 * 0.05f, 0.021f);
    EXPECT_NEAR(unlocked, 0.8f + 1.5f, 0.021f);
}

TEST_F(BuildControlTest, TheCountdownFillsTheRingAndPaysNothingBeforeItEnds) {
    StartWithPlot(100);
    SetGold(1000);
    Enter(plot);
    Step(0.35f);
    EXPECT_NEAR(Ring(plot)->fillAmount, 0.5f, 0.03f);
    Step(0.3f);
    EXPECT_EQ(Gold()->GoldCoinNum(), 1000);
    Leave(plot);  // at 0.65 s: no payment starts
    Step(0.05f);
    EXPECT_LT(Ring(plot)->fillAmount, 0.7f);
    Step(0.07f);
    EXPECT_FLOAT_EQ(Ring(plot)->fillAmount, 0);
    Step(2);
    EXPECT_EQ(Gold()->GoldCoinNum(), 1000);
    EXPECT_EQ(Count(Sounds(), "Drift"), 0);
    // The remaining price is stored all the same.
    EXPECT_EQ(StoredPrice(kSlot), 100);
}

TEST_F(BuildControlTest, WithNoGoldTheRingFillsAndNothingIsPaid) {
    StartWithPlot(100);
    Enter(plot);
    Step(2.5f);
    EXPECT_FLOAT_EQ(Ring(plot)->fillAmount, 1);
    EXPECT_EQ(Gold()->GoldCoinNum(), 0);
    EXPECT_EQ(plot->requiredCost, 100);
    EXPECT_EQ(plot->states, BuildingStates::NeedGold);
    // Gold that arrives while the keeper stays starts nothing; entering again does.
    SetGold(500);
    Step(2.5f);
    EXPECT_EQ(Gold()->GoldCoinNum(), 500);
    Leave(plot);
    PayInFull();
    EXPECT_EQ(Gold()->GoldCoinNum(), 400);
    EXPECT_EQ(plot->states, BuildingStates::Show);
}

TEST_F(BuildControlTest, LeavingMidPaymentKeepsTheStepsMadeAndStoresTheRest) {
    StartWithPlot(100);
    SetGold(1000);
    Enter(plot);
    Step(0.8f + 10 * 0.05f - 0.02f);  // ten steps of 3 made
    Leave(plot);
    EXPECT_EQ(plot->requiredCost, 70);
    Step(2);
    EXPECT_EQ(plot->requiredCost, 70);
    EXPECT_EQ(Gold()->GoldCoinNum(), 970);
    EXPECT_EQ(plot->states, BuildingStates::NeedGold);
    EXPECT_EQ(StoredPrice(kSlot), 70);
    EXPECT_EQ(Label(plot), "70");
    // The next visit pays the rest.
    PayInFull();
    EXPECT_EQ(Gold()->GoldCoinNum(), 900);
    EXPECT_EQ(plot->states, BuildingStates::Show);
}

TEST_F(BuildControlTest, AGameClosedMidPaymentLosesNoGold) {
    StartWithPlot(100);
    SetGold(1000);
    Enter(plot);
    Step(0.8f + 12 * 0.05f - 0.02f);  // closed after twelve steps, keeper still on the plot
    Restart();
    plot = Plot("Bathe");
    int paid = 100 - plot->requiredCost;
    EXPECT_EQ(paid, 36);
    EXPECT_EQ(Gold()->GoldCoinNum() + paid, 1000);
    EXPECT_EQ(Label(plot), "64");
}

TEST_F(BuildControlTest, LeavingDuringTheLastWaitStillUnlocks) {
    StartWithPlot(100);
    SetGold(1000);
    Enter(plot);
    Step(0.8f + 29 * 0.05f + 0.02f);  // the last step made, its wait running
    ASSERT_EQ(plot->requiredCost, 0);
    ASSERT_EQ(plot->states, BuildingStates::NeedGold);
    Leave(plot);
    EXPECT_EQ(plot->states, BuildingStates::Show);
    EXPECT_EQ(Count(Sounds(), "Unlock"), 1);
    EXPECT_EQ(Gold()->GoldCoinNum(), 900);
    EXPECT_EQ(StoredPrice(kSlot), 0);
    Step(1);
    EXPECT_EQ(Count(Sounds(), "Unlock"), 0);  // once only
}

TEST_F(BuildControlTest, NoStepTakesMoreThanTheBalanceHolds) {
    StartWithPlot(100);
    SetGold(1000);
    Enter(plot);
    Step(0.8f + 5 * 0.05f - 0.02f);  // five steps of 3 made
    SetGold(7);                      // spent elsewhere meanwhile
    int lowest = INT_MAX;
    Step(2, [&] { lowest = std::min(lowest, Gold()->GoldCoinNum()); });
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(Gold()->GoldCoinNum(), 0);
    EXPECT_EQ(plot->requiredCost, 100 - 15 - 7);
    EXPECT_EQ(plot->states, BuildingStates::NeedGold);  // not paid in full: no unlock
    Leave(plot);
    EXPECT_EQ(StoredPrice(kSlot), 78);
}

TEST_F(BuildControlTest, AStoredRemainingPriceIsShownAndAStoredZeroMeansTheFullPrice) {
    clinic.layout.save.shopPrice[kSlot] = 60;
    StartWithPlot(100);
    EXPECT_EQ(plot->requiredCost, 60);
    EXPECT_EQ(Label(plot), "60");
    Close();
    clinic.layout.save.shopPrice[kSlot] = 0;
    StartWithPlot(2500);
    EXPECT_EQ(plot->requiredCost, 2500);
    EXPECT_EQ(Label(plot), "2.5K");
}

TEST_F(BuildControlTest, AStoredPriceOutsideOneToTheFullPriceIsIgnoredWithOneMessage) {
    for (int stored : {-5, 101, INT_MIN}) {
        clinic.layout.save.shopPrice[kSlot] = stored;
        engine::LogCapture log;
        StartWithPlot(100);
        EXPECT_EQ(plot->requiredCost, 100) << stored;
        EXPECT_EQ(log.LineCount(), 1) << log.Text();
        EXPECT_EQ(log.Count(std::to_string(stored)), 1) << log.Text();
        Close();
    }
}

struct DisplayCase {
    BuildingStates state;
    bool mode, canvas, blocker, trigger;
};

class StateDisplay : public BuildControlTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(StateDisplay, ShowsWhatTheStateShows) {
    const DisplayCase& c = GetParam();
    StartWithPlot(100, c.state);
    EXPECT_EQ(Shown(plot, "Mode"), c.mode);
    EXPECT_EQ(Shown(plot, "Canvas"), c.canvas);
    EXPECT_EQ(plot->collider->Enabled(), c.blocker);
    EXPECT_EQ(plot->trigger->Enabled(), c.trigger);
}

INSTANTIATE_TEST_SUITE_P(
    States, StateDisplay,
    ::testing::Values(DisplayCase{BuildingStates::NotShow, false, false, true, false},
                      DisplayCase{BuildingStates::NeedGold, false, true, true, true},
                      DisplayCase{BuildingStates::Show, true, false, false, false}));

TEST_F(BuildControlTest, OfferingAndUnlockingPopWhatAppears) {
    StartWithPlot(5, BuildingStates::NotShow, false);
    plot->UnlockGround();
    engine::Transform* tag = plot->transform->Find("Canvas");
    EXPECT_TRUE(Shown(plot, "Canvas"));
    EXPECT_FLOAT_EQ(tag->LocalScale().x, 0);
    Step(0.15f);
    EXPECT_GT(tag->LocalScale().x, 0);
    Step(0.2f);
    EXPECT_FLOAT_EQ(tag->LocalScale().y, BuildControl::kTagScale);

    SetGold(10);
    Enter(plot);
    Step(0.8f + 4 * 0.3f + 0.05f);  // all five steps made, the last wait running
    engine::Transform* mode = plot->transform->Find("Mode");
    EXPECT_FALSE(Shown(plot, "Mode"));
    Step(0.3f);
    EXPECT_TRUE(Shown(plot, "Mode"));
    EXPECT_LT(mode->LocalScale().x, 1);
    Step(0.35f);
    EXPECT_FLOAT_EQ(mode->LocalScale().z, 1);
    EXPECT_FALSE(Shown(plot, "Canvas"));
    // A plot without a blocking collider only switches its trigger.
    EXPECT_FALSE(plot->trigger->Enabled());
}

TEST_F(BuildControlTest, TheRealKeeperWalkingOnAndOffTheTriggerPays) {
    StartWithPlot(20);
    SetGold(50);
    MoveKeeper(plot->transform->Position());
    Step(2.5f);
    EXPECT_EQ(plot->states, BuildingStates::Show);
    EXPECT_EQ(Gold()->GoldCoinNum(), 30);
    EXPECT_FALSE(plot->collider->Enabled());
    KeeperHome();
    Step(0.2f);
    EXPECT_EQ(StoredPrice(kSlot), 0);
}

}  // namespace
}  // namespace plot_test
