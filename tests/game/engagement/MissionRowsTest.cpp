/*
 * Runs the mission panel of a test clinic and checks that its rows, the marker on the HUD and the
 * stored keys agree. Tests put progress and claims into prefs, start the clinic, open the panel
 * and read the rows; later steps count events, pay a skip ad or press a claim button. A row takes
 * up newly counted progress when the panel is shown again, while a paid skip or a claim changes it
 * on the spot. The four rows are numbered from 1.
 */
#include "game/engagement/MissionManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/ads/AdRewards.h"
#include "game/core/Key.h"
#include "game/engagement/DailyMission.h"
#include "game/engagement/MissionCounter.h"
#include "game/presentation/UIManager.h"
#include "tests/game/support/ClinicTest.h"

namespace {

// The mission panel of the test clinic, opened and closed as the mission button does.
class MissionRowsTest : public testsupport::ClinicTest {
  protected:
    UIManager* ui = nullptr;
    engine::PreferencesStore& prefs = engine::Storage::Prefs();

    // Progress and claims that the game should find at its start have to be in prefs before this
    // call.
    void Start() {
        StartClinic();
        ui = UIManager::Instance();
    }
    void Open() {
        ui->OpenDialog(ui->mission, ui->missionOpenTween);
        Run(0.6f);
    }
    void Close() {
        ui->CloseDialog(ui->missionCloseTween);
        Run(0.6f);
    }
    // Looks the row up by its name under the list, not by its place, so a number still finds the
    // same row after a finished or claimed one has moved.
    MissionManager* Row(int number) const {
        return Find(std::string("HUD/Mission/List/").append(std::to_string(number)))
            ->GetComponent<MissionManager>();
    }
    std::string ProgressText(int number) const { return Row(number)->progress->text; }
    int Position(int number) const { return Row(number)->transform->GetSiblingIndex(); }
    bool Shown(engine::GameObject* part) const { return part->ActiveSelf(); }
    bool Marker() const { return ui->taskPoint->ActiveSelf(); }
    // Counts one event at a time, as single events in play would, then lets the scene run a moment
    // before the test looks at the result.
    void Count(DailyMission mission, int times) {
        for (int i = 0; i < times; ++i) MissionCounter::Count(mission, GameEvents::Of(scene));
        Run(0.05f);
    }
    // Checks by hand that the button is active and interactable, because OnPointerClick is called
    // directly here. False means no click was sent; the part must carry a Button.
    bool Tap(engine::GameObject* part) {
        auto* button = part->GetComponent<engine::Button>();
        if (!button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
        engine::PointerEventData data;
        button->OnPointerClick(data);
        return true;
    }
};

// A row as the panel shows it for what is stored.
struct RowCase {
    const char* name;
    // Counted from 1 as in the scene, while DailyMission counts from 0; the test subtracts one to
    // find the rule.
    int row;
    int progress;
    const char* claimedMark;  // what the claimed key holds; null: absent
    const char* text;
    MissionManager::State state;
    int position;  // among the four, 0 on top; -1: where it was
    float fill;
};

// GoogleTest picks this overload up and prints the case's name in a failure instead of the bytes
// of the struct.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring that base in a second time.
class MissionRowStates : public MissionRowsTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(MissionRowStates, ShowProgressGoalRewardAndState) {
    const RowCase& c = GetParam();
    const DailyMissionRule& rule = DailyMissionRule::Of(static_cast<DailyMission>(c.row - 1));
    prefs.SetInt(rule.progressKey, c.progress);
    if (c.claimedMark) prefs.SetString(rule.claimedKey, c.claimedMark);
    Start();
    // Noted before the panel opens, since a row still in progress has to stay where it was
    // (position -1 in the case).
    const int before = Position(c.row);
    Open();
    MissionManager* row = Row(c.row);
    EXPECT_EQ(ProgressText(c.row), c.text);
    EXPECT_EQ(row->RowState(), c.state);
    EXPECT_EQ(row->StoredState(), c.state) << "what the snapshot reports";
    EXPECT_EQ(Shown(row->skip), c.state == MissionManager::InProgress);
    EXPECT_EQ(Shown(row->get), c.state == MissionManager::Done);
    EXPECT_EQ(Shown(row->mask), c.state == MissionManager::Claimed);
    EXPECT_EQ(Position(c.row), c.position < 0 ? before : c.position);
    EXPECT_NEAR(row->progressImg->FillFraction(), c.fill, 1e-3);
    EXPECT_FALSE(row->taskText->text.empty());
    EXPECT_EQ(row->rewardNum->text, std::string(1, 'x').append(std::to_string(row->Reward())));
}

// The fill is progress over goal, held at 1: 49/50 gives 0.98, 2/5 gives 0.4 and 60/50 gives 1,
// though the text still says 60/50. A claim outranks progress, so 0/1 with a mark shows as
// claimed. Done rows go to the top, claimed ones to the bottom.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionRowStates,
    ::testing::Values(
        RowCase{"FortyNineAnimals", 2, 49, nullptr, "49/50", MissionManager::InProgress, -1, 0.98f},
        RowCase{"FiftyAnimals", 2, 50, nullptr, "50/50", MissionManager::Done, 0, 1},
        RowCase{"SixtyAnimalsAfterTheClaim", 2, 60, "true", "60/50", MissionManager::Claimed, 3, 1},
        RowCase{"APlotUnlocked", 1, 1, nullptr, "1/1", MissionManager::Done, 0, 1},
        RowCase{"ClaimedBeforeAnyProgress", 3, 0, "true", "0/1", MissionManager::Claimed, 3, 0},
        RowCase{"TwoEventsOfFive", 4, 2, nullptr, "2/5", MissionManager::InProgress, -1, 0.4f},
        // The key's presence is the claim, as for the marker and the claim button.
        RowCase{"ClaimedMarkHoldingAnotherText", 4, 5, "yes", "5/5", MissionManager::Claimed, 3,
                1}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(MissionRowsTest, TheFiftiethAnimalLightsTheMarkerAndTheRowFollowsWhenShownAgain) {
    Start();
    Count(DailyMission::Attend, 49);
    Open();
    EXPECT_EQ(ProgressText(2), "49/50");
    EXPECT_FALSE(Marker());
    Count(DailyMission::Attend, 1);
    EXPECT_TRUE(Marker());
    EXPECT_EQ(ProgressText(2), "49/50") << "a row on screen is not redrawn";
    Close();
    Open();
    EXPECT_EQ(ProgressText(2), "50/50");
    EXPECT_EQ(Row(2)->RowState(), MissionManager::Done);
    EXPECT_EQ(Position(2), 0);
}

// The ad itself does not say which row it is for: Skip() makes a row wait, and the payment goes to
// that row once. It raises the progress to the goal, here from 2 to 5, rather than adding one.
TEST_F(MissionRowsTest, ASkipAdCompletesTheRowWhoseSkipWasPressedAndNothingElse) {
    prefs.SetInt(Key::Random, 2);
    Start();
    Open();
    EXPECT_FALSE(AdRewards::Pay(AdType::Skip)) << "no row waits: nothing is paid";
    EXPECT_EQ(prefs.GetInt(Key::Random, 0), 2);
    for (int number = 1; number <= 4; ++number)
        EXPECT_EQ(Row(number)->RowState(), MissionManager::InProgress);

    Row(4)->Skip();  // the press on its skip button, before the ad
    ASSERT_TRUE(AdRewards::Pay(AdType::Skip));
    EXPECT_EQ(prefs.GetInt(Key::Random, 0), 5);
    EXPECT_EQ(Row(4)->RowState(), MissionManager::Done);
    EXPECT_EQ(ProgressText(4), "5/5");
    EXPECT_EQ(Position(4), 0);
    EXPECT_TRUE(Marker());
    EXPECT_FALSE(AdRewards::Pay(AdType::Skip)) << "paid once";
    EXPECT_EQ(prefs.GetInt(Key::Unlock, 0), 0);
    EXPECT_EQ(Row(1)->RowState(), MissionManager::InProgress);
}

// A destroyed row must no longer count as waiting, or the payment would reach an object that is
// gone. Pay returns false and the mission's progress stays at 0.
TEST_F(MissionRowsTest, ARowThatGoesAwayIsNotPaidByItsSkipAd) {
    Start();
    Open();
    Row(3)->Skip();
    scene->Destroy(Row(3)->gameObject);
    Run(0.05f);
    EXPECT_FALSE(AdRewards::Pay(AdType::Skip));
    EXPECT_EQ(prefs.GetInt(Key::Lottery, 0), 0);
}

TEST_F(MissionRowsTest, ClaimingPaysOnceAndTheMarkerStaysWhileAnotherWaits) {
    prefs.SetInt(Key::Unlock, 1);
    prefs.SetInt(Key::Lottery, 1);
    Start();
    EXPECT_TRUE(Marker()) << "lit at the start for what waits";
    Open();
    ASSERT_TRUE(Tap(Row(1)->get));
    EXPECT_FALSE(Tap(Row(1)->get)) << "a claimed row has no claim button";
    // Goes past the hidden button to show that the claim itself refuses a second payment; the
    // balance below is still one reward.
    Row(1)->GetCoin();
    Run(0.1f);
    EXPECT_EQ(gm->GoldCoinNum(), Row(1)->Reward());
    EXPECT_EQ(prefs.GetString(Key::Daily[0]), "true");
    EXPECT_EQ(Row(1)->RowState(), MissionManager::Claimed);
    EXPECT_EQ(Position(1), 3);
    EXPECT_TRUE(Marker()) << "the blind box one still waits";
    ASSERT_TRUE(Tap(Row(3)->get));
    Run(0.1f);
    EXPECT_FALSE(Marker());
    EXPECT_EQ(gm->GoldCoinNum(), Row(1)->Reward() + Row(3)->Reward());
}

}  // namespace
