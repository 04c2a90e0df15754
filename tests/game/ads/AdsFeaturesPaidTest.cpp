#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/platform/UtcClock.h"
#include "engine/platform/UtcTime.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"
#include "game/core/Key.h"
#include "game/engagement/BlindBoxManager.h"
#include "game/engagement/DailyMission.h"
#include "game/engagement/EventBtn.h"
#include "game/engagement/EventManager.h"
#include "game/engagement/MissionManager.h"
#include "game/engagement/SignInManager.h"
#include "game/engagement/SignInTime.h"
#include "tests/game/ads/AdsClinicTest.h"

namespace {

using testsupport::AdsClinicTest;

// What the four features that pay for ads have given the player: the player's gold, the
// sign-in's claim, the daily missions (progress and claims as stored, the rows as the panel
// shows them, the marker), the blind box's draws and the running events.
struct Paid {
    int64_t gold = 0;
    bool signInClaimed = false;
    std::string signInDay;  // the UTC day of the stored claim, empty when none
    std::array<int32_t, kDailyMissionCount> progress{};
    std::array<bool, kDailyMissionCount> claimed{};
    std::array<MissionManager::State, kDailyMissionCount> rows{};
    bool marker = false;
    int draws = 0;
    bool speedUp = false;
    bool doubleIncome = false;
    bool eventAwaitsItsAd = false;

    bool operator==(const Paid&) const = default;
};

void PrintTo(const Paid& p, std::ostream* os) {
    *os << "{gold " << p.gold << ", sign-in " << (p.signInClaimed ? "claimed" : "open") << " \""
        << p.signInDay << "\", missions";
    for (int i = 0; i < kDailyMissionCount; ++i)
        *os << " " << p.progress[static_cast<size_t>(i)]
            << (p.claimed[static_cast<size_t>(i)] ? "c" : "") << "/row "
            << static_cast<int>(p.rows[static_cast<size_t>(i)]);
    *os << ", marker " << p.marker << ", draws " << p.draws << ", speed-up " << p.speedUp
        << ", double " << p.doubleIncome << ", event waits " << p.eventAwaitsItsAd << "}";
}

class AdsFeaturesPaid;

// One feature's ad, as the player meets it: how the feature is opened (in the game started
// with the sign-in panel at start or not), the path of its ad button, and what the watched ad
// adds to what the player had just before the tap.
struct FeatureCase {
    const char* name;
    bool signInAtStart;
    void (*open)(AdsFeaturesPaid&);
    const char* adButton;
    void (*pay)(Paid&);
};

void PrintTo(const FeatureCase& c, std::ostream* os) {
    *os << c.name;
}

// The game as it ships on the simulated network: each feature opened with the player's taps,
// its own ad button pressed, the placeholder ad closed before its end and then watched to it.
class AdsFeaturesPaid : public AdsClinicTest, public ::testing::WithParamInterface<FeatureCase> {
  public:
    // Open to the table's cases, which play on the fixture.
    using ClinicTest::clinic;
    using ClinicTest::gm;
    using ClinicTest::MoveKeeper;

    engine::PreferencesStore& prefs = engine::Storage::Prefs();

    void TearDown() override {
        AdsClinicTest::TearDown();
        engine::UtcClock::Use(nullptr);
    }

    Paid Now() const {
        Paid p;
        p.gold = gm->GoldCoinNum();
        SignInManager* sign = SignInManager::instance;
        p.signInClaimed = sign && sign->isReceiveReward;
        p.signInDay = prefs.GetString(Key::signInTime).substr(0, 8);
        for (int i = 0; i < kDailyMissionCount; ++i) {
            const DailyMissionRule& rule = DailyMissionRule::Of(static_cast<DailyMission>(i));
            p.progress[static_cast<size_t>(i)] = prefs.GetInt(rule.progressKey, 0);
            p.claimed[static_cast<size_t>(i)] = prefs.HasKey(rule.claimedKey);
            p.rows[static_cast<size_t>(i)] = Row(i + 1)->RowState();
        }
        p.marker = ui->taskPoint->ActiveSelf();
        p.draws = BlindBoxManager::Instance()->Draws();
        p.speedUp = EventManager::instance->SpeedUp();
        p.doubleIncome = EventManager::instance->DoubleIncome();
        p.eventAwaitsItsAd = EventManager::instance->AwaitingAccept();
        return p;
    }

    MissionManager* Row(int number) const {
        return Find(std::string("HUD/Mission/List/").append(std::to_string(number)))
            ->GetComponent<MissionManager>();
    }

    // The player's tap on the button at `path`: false when it is not there to be pressed.
    bool TapAt(const std::string& path) {
        engine::GameObject* object = Find(path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
        Press(button);
        return true;
    }

    // The offer chain brings an offer of `type` (the only idle one) and the player taps it.
    void TakeOffer(EventType type) {
        EventManager* events = EventManager::instance;
        events->idleEventTypeList = {type};
        ASSERT_TRUE(RunUntil([events] { return !events->eventBtnList.empty(); },
                             EventManager::kMaxOfferDelay + 1));
        Press(events->eventBtnList.front()->gameObject->GetComponent<engine::Button>());
        Run(0.5f);
        ASSERT_TRUE(events->AwaitingAccept());
    }
};

// The event starts once and counts once for its daily mission.
void EventAccepted(Paid& p) {
    p.eventAwaitsItsAd = false;
    ++p.progress[static_cast<size_t>(DailyMission::Random)];
}

const FeatureCase kFeatures[] = {
    {"InvestorsGift", false, [](AdsFeaturesPaid& t) { t.TakeOffer(EventType::GetCoin); },
     "HUD/EventWindow/Accept",
     [](Paid& p) {
         EventAccepted(p);
         p.gold += EventManager::instance->investorMoney;
     }},
    {"DoubleIncome", false, [](AdsFeaturesPaid& t) { t.TakeOffer(EventType::Double); },
     "HUD/EventWindow/Accept",
     [](Paid& p) {
         EventAccepted(p);
         p.doubleIncome = true;
     }},
    {"SpeedUp", false, [](AdsFeaturesPaid& t) { t.TakeOffer(EventType::Accelerate); },
     "HUD/EventWindow/Accept",
     [](Paid& p) {
         EventAccepted(p);
         p.speedUp = true;
     }},
    // The panel opens at the first start; the player turns a card and doubles its coins.
    {"SignInDouble", true,
     [](AdsFeaturesPaid& t) {
         t.Run(0.6f);
         ASSERT_TRUE(t.TapAt("HUD/Sign/Cards/Card1"));
         t.Run(1.2f);
     },
     "HUD/Sign/Content/Double",
     [](Paid& p) {
         p.gold += 2 * int64_t{SignInManager::instance->rewardNum};
         p.signInClaimed = true;
         p.signInDay = SignInTime::DayText(engine::UtcClock::NowUtc());
     }},
    // The animals mission (row 2, 50 customers) is skipped: done and claimable.
    {"MissionSkip", false,
     [](AdsFeaturesPaid& t) {
         ASSERT_TRUE(t.TapAt("HUD/MissionBtn"));
         t.Run(0.7f);
     },
     "HUD/Mission/List/2/Skip",
     [](Paid& p) {
         const int row = static_cast<int>(DailyMission::Attend);
         p.progress[row] = DailyMissionRule::Of(DailyMission::Attend).goal;
         p.rows[row] = MissionManager::Done;
         p.marker = true;
     }},
    // The keeper walks onto the box and pays for it; the result offers a re-draw. The day's
    // blind-box mission is claimed already, so every counted opening would show.
    {"BlindBoxRedraw", false,
     [](AdsFeaturesPaid& t) {
         t.prefs.SetString(Key::Daily[static_cast<int>(DailyMission::Lottery)], "true");
         t.gm->AddGoldCoinNum(1000);
         t.MoveKeeper(t.clinic.layout.blindBoxes[0].position);
         t.Run(0.6f);
         ASSERT_TRUE(t.TapAt("HUD/BlindBox/Yes"));
         BlindBoxManager* boxes = BlindBoxManager::Instance();
         ASSERT_TRUE(t.RunUntil([boxes] { return boxes->Draws() == 1; }, 5));
         t.Run(0.6f);
         ASSERT_TRUE(UIManager::IsShown(t.ui->blindBoxResult));
     },
     "HUD/BlindBoxResult/Yes", [](Paid& p) { ++p.draws; }},
};

TEST_P(AdsFeaturesPaid, AnAdClosedEarlyPaysNothingAndOneWatchedToItsEndPaysTheFeatureOnce) {
    const FeatureCase& c = GetParam();
    engine::UtcClock::SetNow(*engine::UtcDateTime::ParseIso8601("2023-05-07T10:00:00Z"));
    SignInManager::openAtStart = c.signInAtStart;
    StartGameAsShipped();
    SimulatedAdScreen* screen = SimulatedAdScreen::Current();
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(c.open(*this));
    ASSERT_TRUE(WaitUntilLoaded());
    const Paid before = Now();

    // Closed before the reward: nothing is paid, and the button may be pressed again.
    ASSERT_TRUE(TapAt(c.adButton)) << c.adButton;
    Run(0.5f);
    ASSERT_TRUE(screen->panel->ActiveSelf()) << "the placeholder ad is on screen";
    Press(screen->close);
    ASSERT_TRUE(WaitUntilClosed());
    Run(0.5f);
    EXPECT_EQ(Now(), before) << "an ad closed before its end pays nothing";

    ASSERT_TRUE(WaitUntilLoaded());
    Paid expected = before;
    c.pay(expected);
    ASSERT_TRUE(TapAt(c.adButton)) << "given back after the early close";
    Run(0.5f);
    ASSERT_TRUE(screen->panel->ActiveSelf());
    Run(2);
    ASSERT_EQ(screen->countdown->text, "Reward earned");
    EXPECT_EQ(Now(), before) << "paid at the close, not before";
    Press(screen->close);
    ASSERT_TRUE(WaitUntilClosed());
    Run(4);
    EXPECT_EQ(Now(), expected);
    Run(10);
    EXPECT_EQ(Now(), expected) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Features, AdsFeaturesPaid, ::testing::ValuesIn(kFeatures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
