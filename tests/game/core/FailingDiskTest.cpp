// The player's money and progress on a disk that refuses writes for a while: the stores never
// hold half a change, the HUD says so while they lag behind, and once the disk takes writes
// again they hold what the game holds.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/Log.h"
#include "game/core/SaveWriter.h"
#include "game/customers/MoneyDrop.h"
#include "game/customers/WaiterManager.h"
#include "game/presentation/ButtonActions.h"
#include "game/presentation/SaveNotice.h"
#include "tests/game/customers/WaiterFixture.h"
#include "tests/game/expansion/PlotScene.h"
#include "tests/support/FailingDisk.h"

namespace {

using testsupport::FailingDisk;
using testsupport::WithFailingDisk;

// The Bathe shop's plot (price slot 1, offered) paid from a balance of 42.
class FailingDiskTest : public WithFailingDisk, public plot_test::PlotScene {
  protected:
    static constexpr int kBalance = 42;
    static constexpr int kSlot = 1;

    void StartWithPlot(int price) {
        clinic.layout.shops[1].plot.price = price;
        price_ = price;
        Start();
        plot = Plot("Bathe");
        SetGold(kBalance);
    }

    // The balance plus what the plot has been paid, as the stores hold them.
    int StoredWealth() const {
        std::vector<bool> shops = engine::Storage::Save().GetBoolArray(Key::Shop, {});
        bool unlocked = shops.size() > kSlot && shops[kSlot];
        int stored = StoredPrice(kSlot);
        int paid = unlocked ? price_ : stored > 0 ? price_ - stored : 0;
        return StoredGold() + paid;
    }
    // What the stores hold is what the game holds.
    void ExpectStoredAsPlayed() const {
        EXPECT_EQ(StoredGold(), Gold()->GoldCoinNum());
        if (plot->states == BuildingStates::Show) {
            EXPECT_TRUE(engine::Storage::Save().GetBoolArray(Key::Shop, {}).at(kSlot));
        } else {
            EXPECT_EQ(StoredPrice(kSlot), plot->requiredCost);
        }
    }
    bool NoticeShown() const {
        for (const SaveNotice* notice : scene->FindObjectsOfType<SaveNotice>(true))
            if (notice->Shown()) return true;
        return false;
    }

    BuildControl* plot = nullptr;
    int price_ = 0;
};

// When the disk fails and recovers, and when the keeper leaves, in seconds from stepping on
// the plot: the countdown ends at 0.7 s, the 30 steps follow from 0.8 s to 2.3 s, where a plot
// paid in full unlocks.
struct FaultCase {
    const char* what;
    int price;
    float failAt, recoverAt, leaveAt;
    FailingDisk::Fault fault = FailingDisk::Fault::IoError;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.what;
}

class PaymentOnAFailingDisk : public FailingDiskTest,
                              public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PaymentOnAFailingDisk, TheStoresHoldAWholeStateEveryFrameAndCatchUpOnceTheDiskRecovers) {
    const FaultCase& c = GetParam();
    StartWithPlot(c.price);
    engine::LogCapture log;
    Enter(plot);
    bool noticed = false;
    const int frames = static_cast<int>(std::lround((c.recoverAt + 0.5f) / kFrame));
    for (int frame = 1; frame <= frames; ++frame) {
        float t = frame * kFrame;
        if (std::fabs(t - c.failAt) < kFrame / 2) disk.Fail(c.fault);
        if (std::fabs(t - c.recoverAt) < kFrame / 2) disk.Recover();
        if (std::fabs(t - c.leaveAt) < kFrame / 2) Leave(plot);
        clinic.Frame(kFrame);
        ASSERT_EQ(StoredWealth(), kBalance) << "at " << t << " s";
        noticed = noticed || NoticeShown();
        if (t > c.recoverAt + 2 * kFrame) {
            EXPECT_FALSE(NoticeShown()) << "at " << t << " s";
        }
    }
    ASSERT_GT(disk.Refused(), 0) << "the fault met a write";
    EXPECT_TRUE(noticed) << "the HUD said that progress cannot be saved";
    EXPECT_FALSE(SaveWriter::Behind());
    ExpectStoredAsPlayed();
    EXPECT_EQ(log.Count("save store"), 1) << "one message for the run of failures\n" << log.Text();

    // A later change stores only what it touched, and the stores still agree.
    Gold()->AddGoldCoinNum(12);
    EXPECT_EQ(StoredWealth(), kBalance + 12);
    ExpectStoredAsPlayed();
}

INSTANTIATE_TEST_SUITE_P(Faults, PaymentOnAFailingDisk,
                         ::testing::Values(FaultCase{"RecoversMidPayment", 40, 0.9f, 1.5f, 2.6f},
                                           FaultCase{"RecoversAfterTheUnlock", 40, 0.9f, 3.0f,
                                                     2.6f},
                                           FaultCase{"TheUnlockFails", 40, 2.25f, 2.5f, 2.6f},
                                           FaultCase{"TheWholeVisitFails", 100, 0.75f, 3.0f, 2.5f},
                                           FaultCase{"DiskFullUntilAfterLeaving", 100, 1.2f, 3.0f,
                                                     2.0f, FailingDisk::Fault::Full}),
                         [](const auto& info) { return std::string(info.param.what); });

// Coins collected while the disk refuses: each coin's gold moves from the table to the balance
// in the game at once, and in the stores all together once the disk takes writes again.
TEST_F(FailingDiskTest, ACollectionWhileTheDiskFailsIsStoredWholeOnceItRecovers) {
    StartWithPlot(40);
    SetGold(0);
    GameManager* gm = Gold();
    MoneyDrop::Drop(3, gm->shops[0].moneyContent, gm->shops[0].contentMoney);
    Step(0.6f);
    auto storedWealth = [] {
        return engine::Storage::Save().GetInt(Key::GoldCoinNum, 0) +
               engine::Storage::Save().GetIntArray(Key::TableGold, {0}).at(0);
    };
    ASSERT_EQ(storedWealth(), 12);
    engine::LogCapture log;
    disk.Fail();
    MoveKeeper(Find("Hospital/Mode/MoneyTable")->transform->Position());
    Step(1, [&] { ASSERT_EQ(storedWealth(), 12); });
    EXPECT_EQ(gm->GoldCoinNum(), 12);
    EXPECT_EQ(StoredGold(), 0);
    EXPECT_TRUE(NoticeShown());
    disk.Recover();
    Step(kFrame);
    EXPECT_EQ(StoredGold(), 12);
    EXPECT_EQ(engine::Storage::Save().GetIntArray(Key::TableGold, {}),
              (std::vector<int32_t>{0, 0}));
    Step(kFrame);
    EXPECT_FALSE(NoticeShown());
}

// A disk that never recovers: the game plays on with what it holds, the notice stays, and the
// stores keep the last whole state they took.
TEST_F(FailingDiskTest, ADiskThatNeverRecoversKeepsTheLastWholeState) {
    StartWithPlot(40);
    engine::LogCapture log;
    disk.Fail();
    Enter(plot);
    Step(3);
    Leave(plot);
    Step(0.1f);
    EXPECT_EQ(plot->states, BuildingStates::Show) << "play goes on";
    EXPECT_EQ(Gold()->GoldCoinNum(), 2);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(StoredGold(), kBalance);
    EXPECT_EQ(StoredWealth(), kBalance);
    EXPECT_EQ(log.Count("save store"), 1) << log.Text();
}

// A waiter hired while the disk refuses: the price and the hired flag reach the stores
// together once it recovers.
class HiringOnAFailingDisk : public WithFailingDisk, public customertest::WaiterFixture {};

TEST_F(HiringOnAFailingDisk, ThePriceAndTheHiredFlagAreStoredTogetherOnceTheDiskRecovers) {
    StartStaff({.clinic = {.hospitalCounters = 0}, .hospital = {false, false}});
    gm->AddGoldCoinNum(500);
    ButtonActions::ServiceDesk(0);
    engine::LogCapture log;
    disk.Fail();
    WaiterManager::Instance()->HireWaiter(0);
    EXPECT_EQ(gm->GoldCoinNum(), 300);
    EXPECT_EQ(engine::Storage::Save().GetInt(Key::GoldCoinNum, 0), 500);
    EXPECT_EQ(engine::Storage::Save().GetBoolArray(Key::WaiterOne, {}),
              (std::vector<bool>{false, false}));
    Run(0.1f);
    disk.Recover();
    Run(0.1f);
    EXPECT_EQ(engine::Storage::Save().GetInt(Key::GoldCoinNum, 0), 300);
    EXPECT_EQ(engine::Storage::Save().GetBoolArray(Key::WaiterOne, {}),
              (std::vector<bool>{true, false}));
}

}  // namespace
