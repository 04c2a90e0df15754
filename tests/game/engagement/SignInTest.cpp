/*
 * Takes the daily sign-in through its whole course: the clinic starts at a set UTC moment, the
 * panel opens or stays closed, one card is turned, and its coins are claimed once, plainly or
 * doubled by an ad. A stored claim time decides whether the panel opens, and only a claim writes a
 * new one. The daily missions are checked alongside, because they start over by a day of their own
 * at the same start. Tests write their stored values first, call StartAt and then let time run for
 * delays and animations.
 */
#include "game/engagement/SignInManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/UtcClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/ads/AdRewards.h"
#include "game/core/Key.h"
#include "game/engagement/SignInTime.h"
#include "game/presentation/SignInDialogBuilder.h"
#include "game/presentation/UIManager.h"
#include "tests/game/support/ClinicTest.h"

namespace {

using engine::UtcDateTime;

// The test clinic started at a set UTC moment, its sign-in opening as it does for a player.
class SignInTest : public testsupport::ClinicTest {
  protected:
    // Null until StartAt has started the clinic, as is ui.
    SignInManager* sign = nullptr;
    UIManager* ui = nullptr;
    engine::PreferencesStore& prefs = engine::Storage::Prefs();

    // The clinic is torn down first, so whatever it still runs sees the same clock as the test
    // did.
    void TearDown() override {
        ClinicTest::TearDown();
        engine::UtcClock::Use(nullptr);
    }

    // The clock and openAtStart must be set before StartClinic, since the sign-in looks at the day
    // while starting. The text has to be a valid ISO 8601 time: the parsed result is used
    // unchecked.
    void StartAt(const char* iso) {
        engine::UtcClock::SetNow(*UtcDateTime::ParseIso8601(iso));
        SignInManager::openAtStart = true;
        StartClinic();
        sign = SignInManager::instance;
        ui = UIManager::Instance();
        ASSERT_NE(sign, nullptr);
    }
    void StoreMissionProgress() {
        prefs.SetInt(Key::Attend, 12);
        prefs.SetString(Key::Daily[0], "true");
    }
    bool MissionProgressKept() const {
        return prefs.GetInt(Key::Attend, 0) == 12 && prefs.HasKey(Key::Daily[0]);
    }
    bool PanelOpen() const { return UIManager::IsShown(ui->sign); }

    // The player's tap: false when the button could not be pressed.
    bool Tap(const std::string& path) {
        // Paths are relative to the sign-in panel. An object that is missing or has no button
        // counts as not pressable here, whereas Usable and Scale need the path to exist.
        engine::GameObject* object = Find(std::string("HUD/Sign/").append(path));
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
        engine::PointerEventData data;
        button->OnPointerClick(data);
        return true;
    }
    bool Usable(const std::string& path) {
        auto* button = Find(std::string("HUD/Sign/").append(path))->GetComponent<engine::Button>();
        return button->IsActiveAndEnabled() && button->IsInteractable();
    }
    float Scale(const std::string& path) {
        return Find(std::string("HUD/Sign/").append(path))->transform->LocalScale().x;
    }
    // Turns a card and waits until its coins and the two buttons are back.
    void TurnCard(int number) {
        // The claim buttons are still unusable 0.5 s after the tap and usable after 1.2 s, so a
        // shorter wait would make a following claim fail.
        ASSERT_TRUE(Tap(std::string("Cards/Card").append(std::to_string(number))));
        Run(1.2f);
    }
};

// With no claim and no mission day stored there is nothing to compare with today, so the panel
// opens without the half-second delay and stored progress is left alone.
TEST_F(SignInTest, TheFirstStartEverOpensThePanelAtOnceAndDeletesNoMissionKey) {
    StoreMissionProgress();
    StartAt("2023-05-07T10:00:00Z");
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(sign->isTurn);
    EXPECT_TRUE(MissionProgressKept());
    EXPECT_FALSE(prefs.HasKey(Key::signInTime)) << "only a claim writes it";
}

// A start with a stored claim: the panel opens half a second after the start on a later UTC day
// and stays closed on the same one; the missions start over once on each new UTC day, whatever
// the sign-in does.
struct DayCheckCase {
    // Ends up in the test's name, which allows no spaces or punctuation.
    const char* name;
    const char* signInTime;
    // When absent, the missions go by the day of signInTime, as for a store from before the key
    // existed.
    std::optional<std::string> missionDay;
    const char* now;
    bool opens;
    bool missionsKept;
};

void PrintTo(const DayCheckCase& c, std::ostream* os) {
    *os << c.name;
}

class SignInDayCheck : public SignInTest, public ::testing::WithParamInterface<DayCheckCase> {};

// The two waits bracket the half second: still closed after 0.4 s, decided after 0.6 s. The claim
// time must come through unchanged, or merely starting the game would use up the day's sign-in.
TEST_P(SignInDayCheck, OpensOnALaterUtcDayOnly) {
    const DayCheckCase& c = GetParam();
    prefs.SetString(Key::signInTime, c.signInTime);
    if (c.missionDay) prefs.SetString(Key::missionDay, *c.missionDay);
    StoreMissionProgress();
    engine::LogCapture log;
    StartAt(c.now);
    EXPECT_FALSE(PanelOpen()) << "never at once";
    Run(0.4f);
    EXPECT_FALSE(PanelOpen());
    Run(0.2f);
    EXPECT_EQ(PanelOpen(), c.opens);
    EXPECT_EQ(MissionProgressKept(), c.missionsKept);
    EXPECT_EQ(prefs.GetString(Key::signInTime), c.signInTime) << "the check writes no claim";
}

// Days are compared, not elapsed time: two seconds across midnight open the panel, while nearly 24
// hours within 7 May do not. 08:59:59 at +09:00 is 23:59:59 UTC of the day before, hence the same
// day as the claim. The last two cases differ only in missionDay, which shows that the panel and
// the missions decide separately.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignInDayCheck,
    ::testing::Values(DayCheckCase{"OneSecondBeforeAndAfterMidnight", "2023050723:59:59",
                                   std::nullopt, "2023-05-08T00:00:01Z", true, false},
                      DayCheckCase{"SameDayFromMidnightToMidnight", "2023050700:00:00",
                                   std::nullopt, "2023-05-07T23:59:59Z", false, true},
                      DayCheckCase{"AnOffsetClockNamesTheSameUtcMoment", "2023050723:59:59",
                                   std::nullopt, "2023-05-08T08:59:59+09:00", false, true},
                      DayCheckCase{"DaysLaterWithTheMissionsAlreadyStartedToday",
                                   "2023050110:00:00", "20230507", "2023-05-07T12:00:00Z", true,
                                   true},
                      DayCheckCase{"DaysLaterWithTheMissionsOfAnEarlierDay", "2023050110:00:00",
                                   "20230506", "2023-05-07T12:00:00Z", true, false}),
    [](const ::testing::TestParamInfo<DayCheckCase>& info) {
        return std::string(info.param.name);
    });

// The same text is judged differently by the two: the panel treats it as a past day and opens,
// while the missions find no day in it and keep their progress. Even so the log mentions it once
// in all.
TEST_F(SignInTest, AnUnreadableClaimTimeCountsAsAPastDayAndIsSaidOnce) {
    prefs.SetString(Key::signInTime, "2023-05-07 10:00");
    StoreMissionProgress();
    engine::LogCapture log;
    StartAt("2023-05-07T12:00:00Z");
    Run(0.6f);
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(log.Count("cannot be read"), 1) << log.Text();
    EXPECT_TRUE(MissionProgressKept()) << "the update itself wipes nothing";
}

// The buttons are guarded twice: scaled to 0 and unusable on screen, and refused inside the claim
// methods. Writing signInTime without a reward would cost the player the day.
TEST_F(SignInTest, ReceiveAndDoubleCannotBeUsedBeforeACardIsTurned) {
    StartAt("2023-05-07T10:00:00Z");
    Run(0.6f);
    EXPECT_FALSE(Usable("Content/Receive"));
    EXPECT_FALSE(Usable("Content/Double"));
    EXPECT_EQ(Scale("Content/Receive"), 0) << "not on show either";
    EXPECT_EQ(Scale("Content/Double"), 0);
    EXPECT_FALSE(Tap("Content/Receive"));
    // Even reached another way, a claim with no card turned takes nothing and keeps the day.
    sign->ReceiveReward();
    sign->ReceiveRewardDouble();
    AdRewards::Pay(AdType::Sign);
    Run(0.1f);
    EXPECT_EQ(gm->GoldCoinNum(), 0);
    EXPECT_FALSE(sign->isReceiveReward);
    EXPECT_FALSE(prefs.HasKey(Key::signInTime));

    ASSERT_TRUE(Tap("Cards/Card2"));
    Run(0.5f);
    EXPECT_FALSE(Usable("Content/Receive")) << "not while the card turns";
    Run(0.7f);
    EXPECT_TRUE(Usable("Content/Receive"));
    EXPECT_NEAR(Scale("Content/Receive"), 1, 1e-4);
    EXPECT_NEAR(Scale("Content/Double"), 1, 1e-4);
}

TEST_F(SignInTest, OneCardTurnsPerOpeningAndReceiveTakesItsCoinsOnce) {
    StartAt("2023-05-07T23:59:50Z");
    Run(0.6f);
    TurnCard(1);
    const int reward = sign->rewardNum;
    // The result is ignored on purpose: whether or not the press gets through, no second card may
    // turn and the reward must stay.
    Tap("Cards/Card3");
    Run(1.2f);
    EXPECT_EQ(sign->TurnedCard(), Find("HUD/Sign/Cards/Card1"));
    EXPECT_FALSE(Find("HUD/Sign/Cards/Card3/GameObject")->ActiveSelf()) << "one card per opening";
    EXPECT_EQ(sign->rewardNum, reward);
    EXPECT_GE(reward, SignInManager::kMinReward);
    EXPECT_LE(reward, SignInManager::kMaxReward);
    EXPECT_TRUE(Find("HUD/Sign/Cards/Card1/GameObject")->ActiveSelf());
    EXPECT_EQ(Find("HUD/Sign/Cards/Card1/GameObject/CoinText")->GetComponent<engine::Text>()->text,
              std::string(1, 'x').append(std::to_string(reward)));
    EXPECT_EQ(Find("HUD/Sign/Cards/Card1")->GetComponent<engine::Image>()->sprite,
              SignInDialogBuilder::kCardFace);

    ASSERT_TRUE(Tap("Content/Receive"));
    // Read right after the tap, before any more time runs, so it names the same second as the
    // claim.
    const std::string claimedAt = SignInTime::Format(engine::UtcClock::NowUtc());
    EXPECT_FALSE(Tap("Content/Receive")) << "no longer usable";
    sign->ReceiveReward();
    Run(0.1f);
    EXPECT_EQ(gm->GoldCoinNum(), reward);
    EXPECT_EQ(prefs.GetString(Key::signInTime), claimedAt) << "the claim's UTC time";
    // The first eight characters are the day, still 7 May for a claim made shortly before
    // midnight.
    EXPECT_EQ(prefs.GetString(Key::signInTime).substr(0, 8), "20230507");
    Run(1);
    EXPECT_FALSE(PanelOpen());
}

// The press makes the claim wait for its ad, and the payment ends that wait, so a second ad
// returns false. The bounds 40 and 398 are twice a card of 20 and of 199 coins.
TEST_F(SignInTest, TheDoubleAdPaysTwiceTheCardOnce) {
    StartAt("2023-05-07T10:00:00Z");
    Run(0.6f);
    TurnCard(2);
    const int reward = sign->rewardNum;
    sign->ReceiveRewardDouble();  // the press on "Double"; its ad then pays
    ASSERT_TRUE(AdRewards::Pay(AdType::Sign));
    Run(0.1f);
    EXPECT_EQ(gm->GoldCoinNum(), 2 * reward);
    EXPECT_GE(gm->GoldCoinNum(), 40);
    EXPECT_LE(gm->GoldCoinNum(), 398);
    EXPECT_FALSE(AdRewards::Pay(AdType::Sign)) << "nothing waits for a second ad";
    // Both claim methods are called directly, without buttons or an ad, to show that they refuse
    // once the reward has been taken.
    sign->ReceiveRewardDoubleAd();
    sign->ReceiveReward();
    Run(0.1f);
    EXPECT_EQ(gm->GoldCoinNum(), 2 * reward) << "one claim per run";
}

}  // namespace
