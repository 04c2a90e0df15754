/*
 * Plays a blind box visit from the offer to the prize in a full test clinic, and checks gold,
 * dialogs, cameras, box animation and the daily count along the way. A test calls Start, then
 * Arrive, then Pay or a tap on Close; after Pay it may call DrawAgain before Leave. The helpers
 * let the clock run until the dialogs have finished moving, so each step relies on the one before
 * it. Start fills the fixture's manager pointers, which are null until then. Parameterized suites
 * reuse the fixture for balances and for the ways of leaving, while the prize range is tested on
 * the static draw alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsSetup.h"
#include "game/core/Config.h"
#include "game/core/Key.h"
#include "game/engagement/BlindBox.h"
#include "game/engagement/BlindBoxControl.h"
#include "game/engagement/BlindBoxManager.h"
#include "game/engagement/CameraManager.h"
#include "game/presentation/UIManager.h"
#include "tests/game/support/ClinicTest.h"

namespace {

using testsupport::ClinicTest;

// Together 0x7200, the layers that a visit takes out of the camera's mask and leaving puts back.
constexpr uint32_t kHiddenBits = 0x200u | 0x1000u | 0x2000u | 0x4000u;  // layers 9, 12, 13, 14

// A visit to the test clinic's blind box (or a second one), played with the dialogs' own
// buttons. Ads are off, so the re-draw's "Yes" pays its reward on the tap.
class BlindBoxVisit : public ClinicTest {
  protected:
    // The ads options and the Config flag are static and outlive the fixture, so they are reset
    // here; otherwise AdsMode::None would carry over into the next test.
    void TearDown() override {
        ClinicTest::TearDown();
        AdsSetup::Use(AdsOptions{});
        Config::isNotAd = false;
    }

    // The price and the ads mode have to be set before StartClinic, which builds the clinic from
    // the layout; the manager instances are fetched after it, once they exist. A `gold` of 0 or
    // less adds nothing.
    void Start(int32_t gold, int32_t price = 150) {
        clinic.layout.blindBoxes[0].cost = price;
        AdsOptions none;
        none.mode = AdsMode::None;
        AdsSetup::Use(none);
        StartClinic();
        boxes = BlindBoxManager::Instance();
        cameras = CameraManager::Instance();
        ui = UIManager::Instance();
        ASSERT_NE(boxes, nullptr);
        ASSERT_NE(cameras, nullptr);
        if (gold > 0) gm->AddGoldCoinNum(gold);
    }
    // The keeper walks onto box `i`: the offer opens.
    void Arrive(size_t i = 0) {
        MoveKeeper(clinic.layout.blindBoxes[i].position);
        // Long enough for the arrival to register and the dialog to finish opening. The second-tap
        // tests rely on the opposite: 0.1 after a tap, a closing dialog still counts as shown.
        Run(0.6f);
        ASSERT_TRUE(UIManager::IsShown(ui->blindBox)) << "the offer opened";
    }
    // Null both when the path leads nowhere and when the object there has no Button, so callers
    // that dereference the result need the dialog to exist.
    engine::Button* ButtonAt(const std::string& path) const {
        engine::GameObject* object = Find(path);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
    // Calls the click handler directly, without going through pointer position or hit testing. A
    // button that is not interactable, or whose dialog is shrinking, therefore still receives the
    // click, and the tests can check that nothing comes of it.
    void Tap(const std::string& path) {
        engine::Button* button = ButtonAt(path);
        ASSERT_NE(button, nullptr) << path;
        engine::PointerEventData data;
        button->OnPointerClick(data);
    }
    std::string TextAt(const std::string& path) const {
        engine::GameObject* object = Find(path);
        const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Waits for the opening animation's end and the result dialog's opening.
    bool ResultShown() {
        // Read after the tap that starts the opening, so the wait relies on the draw coming later
        // than the tap. A draw made inside the click itself would already be counted in `before`,
        // and RunUntil would run to its limit of 5 and return false.
        const int before = boxes->Draws();
        const bool drawn = RunUntil([&] { return boxes->Draws() > before; }, 5);
        Run(0.6f);
        return drawn && UIManager::IsShown(ui->blindBoxResult);
    }
    void Pay() {
        Tap("HUD/BlindBox/Yes");
        ASSERT_TRUE(ResultShown());
    }
    // Needs the result dialog of an earlier draw to be open. No gold is taken for it.
    void DrawAgain() {
        Tap("HUD/BlindBoxResult/Yes");
        ASSERT_TRUE(ResultShown());
    }
    // Taking the prize is what adds it to the balance: with 1000 gold and a price of 150, the
    // tests read 850 up to this tap and 850 plus the prize after it.
    void Leave() {
        Tap("HUD/BlindBoxResult/NoThanks");
        Run(0.6f);
    }
    int Lottery() const { return engine::Storage::Prefs().GetInt(Key::Lottery, 0); }
    // Box objects are named after their index in the layout, "BlindBox0" being the first. The
    // lookup is not checked for null, so `i` must be a box that the layout holds.
    engine::Animator* AnimatorOf(size_t i) const {
        engine::GameObject* object = Find("BlindBox" + std::to_string(i));
        return object->GetComponent<BlindBoxControl>()->BoxAnimator();
    }

    BlindBoxManager* boxes = nullptr;
    CameraManager* cameras = nullptr;
    UIManager* ui = nullptr;
};

// ---- The offer: the price, and whether it can be paid ----

struct OfferCase {
    const char* name;
    int32_t price;
    int32_t gold;
    bool affordable;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// failure messages instead of the struct's raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class BlindBoxOffer : public BlindBoxVisit, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(BlindBoxOffer, ShowsThePriceWhiteWhenTheBalanceCoversItAndPaysOnlyThen) {
    const OfferCase& c = GetParam();
    Start(c.gold, c.price);
    Arrive();
    // The rig rests at priority 9, as the test of the close control checks, and is raised to 11
    // for the visit.
    EXPECT_EQ(cameras->blindBoxCamera->priority, 11) << "the close-up rig rises";
    EXPECT_FALSE(keeper->IsCanMove());
    EXPECT_EQ(TextAt("HUD/BlindBox/Message/Content/Money"), std::to_string(c.price));
    EXPECT_EQ(TextAt("HUD/BlindBox/Yes/Text"), std::to_string(c.price));
    const engine::Color white = engine::Color::Hex(BlindBoxManager::kAffordableHex);
    const engine::Color red = engine::Color::Hex(BlindBoxManager::kUnaffordableHex);
    const engine::Color shown = Find("HUD/BlindBox/Yes/Text")->GetComponent<engine::Text>()->color;
    EXPECT_EQ(shown, c.affordable ? white : red);
    EXPECT_EQ(ButtonAt("HUD/BlindBox/Yes")->interactable, c.affordable);

    // Tapped in the unaffordable case too: with 149 gold against a price of 150, the click must
    // leave the balance at 149, the count at 0 and the offer on screen.
    Tap("HUD/BlindBox/Yes");
    Run(0.6f);
    EXPECT_EQ(gm->GoldCoinNum(), c.affordable ? c.gold - c.price : c.gold);
    EXPECT_EQ(Lottery(), c.affordable ? 1 : 0);
    EXPECT_EQ(UIManager::IsShown(ui->blindBox), !c.affordable) << "paid, the offer closes";
}

INSTANTIATE_TEST_SUITE_P(Balances, BlindBoxOffer,
                         ::testing::Values(OfferCase{"ExactlyThePrice", 150, 150, true},
                                           OfferCase{"OneShort", 150, 149, false},
                                           OfferCase{"Plenty", 150, 5000, true},
                                           OfferCase{"APriceOfOne", 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The draw ----

TEST(BlindBoxPrize, LiesFromThePriceLessHalfToThePricePlusHalfExcluded) {
    struct Range {
        // With half = price / 2 in whole numbers, `low` is price - half and the excluded end is
        // price + half: 101 has a half of 50 and gives 51 to 150. For 1 and 0 the half is 0, which
        // would leave an empty range, and the price itself is expected.
        int32_t price, low, high;  // high included
    };
    for (const Range& r : {Range{100, 50, 149}, Range{101, 51, 150}, Range{3, 2, 3}, Range{2, 1, 2},
                           Range{1, 1, 1}, Range{0, 0, 0}}) {
        std::set<int32_t> seen;
        // The widest range here has 100 values. If they are equally likely, the chance that 4000
        // draws miss a given one is 0.99 to the power of 4000, below 1e-17, so the check for
        // completeness does not fail by bad luck.
        for (int i = 0; i < 4000; ++i) {
            const int32_t prize = BlindBoxManager::DrawPrize(r.price);
            ASSERT_GE(prize, r.low) << "price " << r.price;
            ASSERT_LE(prize, r.high) << "price " << r.price;
            seen.insert(prize);
        }
        // Every prize already passed both bounds, so a set as large as the range can only mean
        // that each value in it was drawn.
        EXPECT_EQ(seen.size(), static_cast<size_t>(r.high - r.low + 1))
            << "every prize of price " << r.price << " comes up";
    }
}

// ---- A visit from arrival to the prize ----

TEST_F(BlindBoxVisit, PaidTheLidOpensAndTheResultShowsThePriceAndThePrizeThatIsPaid) {
    Start(1000);
    Arrive();
    Pay();
    // 1000 less the price of 150. The prize is already drawn at this point but not yet added.
    EXPECT_EQ(gm->GoldCoinNum(), 850);
    EXPECT_TRUE(AnimatorOf(0)->IsInState(BlindBox::kOpenState));
    EXPECT_EQ(TextAt("HUD/BlindBoxResult/MessageContent/Content/Money"), "$150");
    const int32_t prize = boxes->LastPrize();
    // Half of 150 is 75, so prizes run from 75 to 224.
    EXPECT_GE(prize, 75);
    EXPECT_LT(prize, 225);
    EXPECT_EQ(TextAt("HUD/BlindBoxResult/MessageContent/Content/AddMoney"),
              "$" + std::to_string(prize));
    EXPECT_TRUE(cameras->CloseUp()) << "the view stays on the box";
    Leave();
    EXPECT_EQ(gm->GoldCoinNum(), 850 + prize);
    EXPECT_FALSE(cameras->CloseUp());
    EXPECT_TRUE(keeper->IsCanMove());
    EXPECT_FALSE(AnimatorOf(0)->IsInState(BlindBox::kOpenState)) << "the box closed again";
    EXPECT_FALSE(UIManager::IsShown(ui->blindBoxResult));
}

// The smallest price that still costs something: the balance goes from 1 to 0 on paying and back
// to 1 on leaving, so the visit is neither a gain nor a loss.
TEST_F(BlindBoxVisit, APriceOfOneAlwaysGivesOne) {
    Start(1, 1);
    Arrive();
    Pay();
    EXPECT_EQ(gm->GoldCoinNum(), 0);
    EXPECT_EQ(boxes->LastPrize(), 1);
    Leave();
    EXPECT_EQ(gm->GoldCoinNum(), 1);
}

TEST_F(BlindBoxVisit, TwoRedrawsInARowDrawThreePrizesChargeOnceCountOnceAndPayTheLast) {
    // The mission already claimed, so its count is not held at its goal of 1.
    engine::Storage::Prefs().SetInt(Key::Daily[2], 1);
    Start(1000);
    Arrive();
    Pay();
    DrawAgain();
    EXPECT_TRUE(cameras->CloseUp());
    EXPECT_FALSE(keeper->IsCanMove()) << "the keeper stays frozen between the draws";
    DrawAgain();
    EXPECT_EQ(boxes->Draws(), 3);
    EXPECT_EQ(gm->GoldCoinNum(), 850) << "gold was paid once";
    // Because the mission is claimed, its count is free to pass the goal, and a re-draw that
    // counted would show up here as 2 or 3.
    EXPECT_EQ(Lottery(), 1) << "counted once";
    const int32_t last = boxes->LastPrize();
    EXPECT_EQ(TextAt("HUD/BlindBoxResult/MessageContent/Content/AddMoney"),
              "$" + std::to_string(last));
    Leave();
    // The first two prizes are dropped when their dialogs are re-drawn; adding them up would give
    // more than 850 plus the last.
    EXPECT_EQ(gm->GoldCoinNum(), 850 + last) << "only the last dialog's prize is taken";
    EXPECT_TRUE(keeper->IsCanMove());
}

TEST_F(BlindBoxVisit, ARewardWithNoPrizeWaitingOpensNothing) {
    Start(1000);
    Arrive();
    Pay();
    Leave();
    const int32_t gold = gm->GoldCoinNum();
    // Calls the re-draw's reward callback directly, after Leave has already taken the prize. The
    // run that follows gives a wrongly started opening time to reach its draw.
    boxes->RestartBlindBoxCallback();
    Run(2);
    EXPECT_EQ(boxes->Draws(), 1);
    EXPECT_FALSE(UIManager::IsShown(ui->blindBoxResult));
    EXPECT_EQ(gm->GoldCoinNum(), gold);
}

// ---- Each dialog button acts once per opening ----

TEST_F(BlindBoxVisit, ASecondYesOnTheClosingOfferChargesAndCountsNothing) {
    Start(1000);
    Arrive();
    Tap("HUD/BlindBox/Yes");
    // Short enough that the offer is still closing, so the second tap lands on a visible button
    // that has already been used.
    Run(0.1f);
    ASSERT_TRUE(UIManager::IsShown(ui->blindBox)) << "still shrinking";
    Tap("HUD/BlindBox/Yes");
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(gm->GoldCoinNum(), 850);
    EXPECT_EQ(Lottery(), 1);
    EXPECT_EQ(boxes->Draws(), 1);
}

TEST_F(BlindBoxVisit, ASecondNoThanksOnTheClosingResultPaysNothing) {
    Start(1000);
    Arrive();
    Pay();
    const int32_t prize = boxes->LastPrize();
    Tap("HUD/BlindBoxResult/NoThanks");
    Run(0.1f);
    ASSERT_TRUE(UIManager::IsShown(ui->blindBoxResult)) << "still shrinking";
    // A second payment would leave 850 plus twice the prize.
    Tap("HUD/BlindBoxResult/NoThanks");
    Run(1);
    EXPECT_EQ(gm->GoldCoinNum(), 850 + prize);
}

TEST_F(BlindBoxVisit, ASecondVisitArmsTheButtonsAgain) {
    Start(1000);
    Arrive();
    Pay();
    const int32_t first = boxes->LastPrize();
    Leave();
    // The keeper has to step off the box first, so that the next Arrive is a new arrival rather
    // than a continued stay.
    KeeperHome();
    Run(0.5f);
    Arrive();
    Pay();
    const int32_t second = boxes->LastPrize();
    Leave();
    EXPECT_EQ(gm->GoldCoinNum(), 1000 - 300 + first + second);
    // Unlike in the re-draw test, the mission is not claimed here, so two paid visits still read
    // as 1.
    EXPECT_EQ(Lottery(), 1) << "the daily mission's count stops at its goal";
}

// ---- The balance at the press ----

TEST_F(BlindBoxVisit, ABalanceSpentWhileTheOfferIsOpenIsCheckedAgainAtThePress) {
    Start(200);
    Arrive();
    ASSERT_TRUE(ButtonAt("HUD/BlindBox/Yes")->interactable);
    gm->AddGoldCoinNum(-100);  // spent elsewhere while the offer stands
    Tap("HUD/BlindBox/Yes");
    Run(2);
    EXPECT_EQ(gm->GoldCoinNum(), 100) << "never below 0, nothing charged";
    EXPECT_EQ(Lottery(), 0);
    EXPECT_EQ(boxes->Draws(), 0);
    EXPECT_FALSE(AnimatorOf(0)->IsInState(BlindBox::kOpenState));
    EXPECT_FALSE(ButtonAt("HUD/BlindBox/Yes")->interactable) << "now shown as unaffordable";
    EXPECT_TRUE(UIManager::IsShown(ui->blindBox)) << "the offer stays, to be closed";
}

// ---- Leaving: the close control, and the layer mask ----

TEST_F(BlindBoxVisit, ThePlayerWhoCannotPayLeavesByTheCloseControl) {
    Start(10);
    Arrive();
    Tap("HUD/BlindBox/Close");
    Run(0.6f);
    EXPECT_FALSE(UIManager::IsShown(ui->blindBox));
    EXPECT_EQ(cameras->blindBoxCamera->priority, 9) << "the rig is back at rest";
    EXPECT_TRUE(keeper->IsCanMove());
    EXPECT_EQ(cameras->VisitedBox(), nullptr);
    EXPECT_EQ(gm->GoldCoinNum(), 10);
}

// Both ways of ending a visit have to leave the camera's mask in the same state, so they share one
// test.
struct WayOut {
    const char* name;
    bool open;  // opened and took the prize, or closed the offer
};

void PrintTo(const WayOut& c, std::ostream* os) {
    *os << c.name;
}

class BlindBoxLayers : public BlindBoxVisit, public ::testing::WithParamInterface<WayOut> {};

TEST_P(BlindBoxLayers, LeavingSetsTheFourLayersAndKeepsEveryOtherBit) {
    Start(1000);
    engine::Camera* camera = cameras->camera;
    ASSERT_NE(camera, nullptr);
    // Some of the four hidden before the visit, and other bits in both states.
    const uint32_t before = 0xA5A5A5A5u & ~0x1000u;
    // Set after Start, which provides the camera, and before Arrive, which hides the layers.
    camera->cullingMask = before;
    Arrive();
    EXPECT_EQ(camera->cullingMask, before & ~kHiddenBits) << "the four layers hidden";
    if (GetParam().open) {
        Pay();
        DrawAgain();
        EXPECT_EQ(camera->cullingMask, before & ~kHiddenBits) << "hidden through the re-draw";
        Leave();
    } else {
        Tap("HUD/BlindBox/Close");
        Run(0.6f);
    }
    // Leaving sets all four bits rather than restoring the earlier mask. Of the four, only layer
    // 13 was set before, so 0xA5A5A5A5 becomes 0xA5A585A5 during the visit and 0xA5A5F7A5 after
    // it.
    EXPECT_EQ(camera->cullingMask, before | kHiddenBits);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, BlindBoxLayers,
                         ::testing::Values(WayOut{"TakingThePrize", true},
                                           WayOut{"ClosingTheOffer", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- More than one box ----

TEST_F(BlindBoxVisit, WithTwoBoxesTheOneTheKeeperIsAtIsPricedOpenedAndDrawnFrom) {
    layout::BlindBox second = clinic.layout.blindBoxes[0];
    // Moved 6 units along z so that the keeper stands at one box only. The second box keeps its
    // cost of 40, since Start rewrites the price of box 0 alone.
    second.position = second.position + engine::Vector3{0, 0, -6};
    second.cost = 40;
    clinic.layout.blindBoxes.push_back(second);
    Start(1000);
    Arrive(1);
    EXPECT_EQ(TextAt("HUD/BlindBox/Yes/Text"), "40");
    Pay();
    EXPECT_EQ(gm->GoldCoinNum(), 960);
    EXPECT_TRUE(AnimatorOf(1)->IsInState(BlindBox::kOpenState));
    EXPECT_FALSE(AnimatorOf(0)->IsInState(BlindBox::kOpenState));
    EXPECT_EQ(TextAt("HUD/BlindBoxResult/MessageContent/Content/Money"), "$40");
    // Half of 40 is 20, so prizes run from 20 to 59. A draw from box 0's price of 150 would be at
    // least 75 and fail the upper bound.
    EXPECT_GE(boxes->LastPrize(), 20);
    EXPECT_LT(boxes->LastPrize(), 60);
    DrawAgain();
    EXPECT_TRUE(AnimatorOf(1)->IsInState(BlindBox::kOpenState)) << "the re-draw opens it too";
    EXPECT_FALSE(AnimatorOf(0)->IsInState(BlindBox::kOpenState));
    EXPECT_LT(boxes->LastPrize(), 60);
}

}  // namespace
