#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Save.h"
#include "game/customers/WaiterManager.h"
#include "game/presentation/ButtonActions.h"
#include "game/presentation/UIManager.h"
#include "tests/game/customers/WaiterFixture.h"

namespace customertest {
namespace {

// The hiring dialog of the test clinic, opened at a desk: two slots per shop, priced 200 and
// 600 in the Hospital, 400 and 1200 in the Bathe shop.
class Hiring : public WaiterFixture {
  protected:
    UIManager* ui = nullptr;
    WaiterManager* waiters = nullptr;

    void StartHiring(std::vector<bool> hospital = {false, false}) {
        StartStaff({.clinic = {.hospitalCounters = 0, .batheOpen = true},
                    .hospital = std::move(hospital)});
        ui = UIManager::Instance();
        waiters = WaiterManager::Instance();
    }
    void SetGold(int gold) { gm->AddGoldCoinNum(gold - gm->GoldCoinNum()); }
    // The desk's trigger opens (or closes) the shop's dialog.
    void AtDesk(int shopId) { ButtonActions::ServiceDesk(shopId); }

    engine::Text* Price(int slot) const { return ui->waiterText[slot]; }
    GameObject* HireButton(int slot) const { return waiters->receive[slot]; }
    GameObject* HiredMark(int slot) const { return waiters->recruited[slot]; }
    bool Pressable(int slot) const {
        return HireButton(slot)->GetComponent<engine::Button>()->IsInteractable();
    }
    bool Hired(int shopId, int slot) const { return (*Save::instance->WaiterSlots(shopId))[slot]; }
};

struct FillCase {
    int shopId;
    int gold;
    bool hiredFirst;  // the shop's first slot is hired already (Hospital only)
    const char* picture;
    int prices[2];
    bool affordable[2];
};

class DialogFill : public Hiring, public ::testing::WithParamInterface<FillCase> {};

// Filled in the same call that opens it, for the shop of the desk: each slot's picture, its
// hired mark or its button with the price, white and pressable only where the balance reaches.
TEST_P(DialogFill, ShowsEachSlotForTheDesksShop) {
    const FillCase& k = GetParam();
    StartHiring({k.hiredFirst, false});
    SetGold(k.gold);
    if (k.shopId == 1) {
        AtDesk(0);  // another shop's dialog first: nothing of it may show
        AtDesk(0);
        Run(0.6f);
    }
    AtDesk(k.shopId);
    EXPECT_TRUE(UIManager::IsShown(ui->serviceDesk));
    EXPECT_EQ(waiters->id, k.shopId);
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        bool hired = k.hiredFirst && k.shopId == 0 && slot == 0;
        EXPECT_EQ(ui->waiterImg[slot]->sprite, k.picture);
        EXPECT_EQ(HiredMark(slot)->ActiveSelf(), hired);
        EXPECT_EQ(HireButton(slot)->ActiveSelf(), !hired);
        EXPECT_EQ(Price(slot)->text, std::to_string(k.prices[slot]));
        EXPECT_EQ(Price(slot)->color,
                  k.affordable[slot] ? WaiterManager::kAffordable : WaiterManager::kUnaffordable);
        EXPECT_EQ(Pressable(slot), k.affordable[slot]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Balances, DialogFill,
    ::testing::Values(FillCase{0, 0, false, "waiter_hospital", {200, 600}, {false, false}},
                      FillCase{0, 200, false, "waiter_hospital", {200, 600}, {true, false}},
                      FillCase{0, 599, true, "waiter_hospital", {200, 600}, {true, false}},
                      FillCase{0, 600, false, "waiter_hospital", {200, 600}, {true, true}},
                      FillCase{1, 1199, false, "waiter_bathe", {400, 1200}, {true, false}},
                      FillCase{1, 5000, false, "waiter_bathe", {400, 1200}, {true, true}}));

TEST_F(Hiring, ASlotPricedAtTheBalanceIsHiredAndTheRestTurnsRed) {
    StartHiring();
    SetGold(800);
    AtDesk(0);
    ::Waiter* w = WaiterOf(0, 1);
    ASSERT_FALSE(w->gameObject->ActiveSelf());
    AudioManager::Instance()->TakePlayedSounds();
    waiters->HireWaiter(1);
    EXPECT_EQ(AudioManager::Instance()->TakePlayedSounds(), std::vector<std::string>{"Click"});
    EXPECT_EQ(gm->GoldCoinNum(), 200);
    EXPECT_TRUE(Hired(0, 1));
    EXPECT_TRUE(w->gameObject->ActiveSelf()) << "at work at once";
    EXPECT_EQ(waiters->waiter, w->gameObject);
    EXPECT_TRUE(HiredMark(1)->ActiveSelf());
    EXPECT_FALSE(HireButton(1)->ActiveSelf());
    EXPECT_TRUE(Pressable(0)) << "200 left: the first slot is still affordable";
    waiters->HireWaiter(0);
    EXPECT_EQ(gm->GoldCoinNum(), 0) << "priced exactly at the balance";
    EXPECT_TRUE(Hired(0, 0));
    // Stored at once, balance and flags together.
    EXPECT_EQ(engine::Storage::Save().GetInt(Key::GoldCoinNum, -1), 0);
    EXPECT_EQ(engine::Storage::Save().GetBoolArray(Key::WaiterOne, {}),
              (std::vector<bool>{true, true}));
}

// A press is checked again when it comes: a slot already hired or one the balance no longer
// covers is left alone, and the balance never goes below zero.
TEST_F(Hiring, AStalePressChargesNothing) {
    StartHiring();
    SetGold(600);
    AtDesk(0);
    ASSERT_TRUE(Pressable(1));
    SetGold(500);  // spent elsewhere while the dialog stays open
    waiters->HireWaiter(1);
    EXPECT_EQ(gm->GoldCoinNum(), 500);
    EXPECT_FALSE(Hired(0, 1));
    EXPECT_FALSE(WaiterOf(0, 1)->gameObject->ActiveSelf());

    waiters->HireWaiter(0);
    waiters->HireWaiter(0);  // a second press of the same slot
    EXPECT_EQ(gm->GoldCoinNum(), 300) << "charged once";
    waiters->HireWaiter(-1);
    waiters->HireWaiter(2);
    EXPECT_EQ(gm->GoldCoinNum(), 300) << "no such slot";
}

TEST_F(Hiring, TheDeskTogglesItsDialogWithAClick) {
    StartHiring();
    AudioManager::Instance()->TakePlayedSounds();
    AtDesk(1);
    EXPECT_TRUE(UIManager::IsShown(ui->serviceDesk));
    Run(0.6f);
    AtDesk(1);
    Run(0.6f);
    EXPECT_FALSE(UIManager::IsShown(ui->serviceDesk));
    EXPECT_EQ(AudioManager::Instance()->TakePlayedSounds(),
              (std::vector<std::string>{"Click", "Click"}));
}

}  // namespace
}  // namespace customertest
