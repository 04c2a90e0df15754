/*
 * Runs the HUD's dialogs, the dark panel behind them, the coin counter and the coin flight, frame
 * by frame. Dialog tests open or close a root through its tween and look at scale, alpha and
 * visibility before and after the tween's end. Coin tests start a flight and follow the icons from
 * the pool to the counter. The tweens, the pool and the clock are global, so SetUp and TearDown
 * both clear them to keep tests apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Key.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/engagement/SignInManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HudBuilder.h"
#include "game/presentation/UIManager.h"
#include "tests/support/TestStorage.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

// The real HUD over a game manager and the audio recorder, stepped by hand.
class UIManagerTest : public ::testing::Test {
  protected:
    testsupport::TestStorage storage;  // first made, last gone

    void SetUp() override {
        Time::Reset();
        TweenManager::Global().Clear();
        ObjectPool::Instance().Clear();
        SignInManager::openAtStart = false;  // the first start's sign-in has tests of its own
        // Made before the scene loads, because the loader below hands its address to the HUD
        // builder.
        coinIcon = HudBuilder::CoinIconTemplate();
        scenes = std::make_unique<SceneManager>();
        scenes->RegisterScene("Main", [this](Scene& s) {
            GameEvents::Install(s);
            GameObject* managers = s.CreateObject("Managers");
            managers->AddComponent<Save>();
            managers->AddComponent<GameManager>();
            s.CreateObject("Audio")->AddComponent<AudioManager>();
            // The 2 is the number of waiters, which gives the HUD two entries each in `waiterImg`
            // and `waiterText`.
            HudBuilder::Build(s, &coinIcon, 2);
        });
        scenes->LoadScene("Main");
        // A frame of no length lets the scene start without moving an animation or the clock.
        scenes->Frame(0);
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        Sounds();  // drop anything the start played
    }
    void TearDown() override {
        // The scene goes first, while the tweens and the pool its objects use are still filled;
        // the clock is reset because some tests stop it.
        scenes.reset();
        TweenManager::Global().Clear();
        ObjectPool::Instance().Clear();
        Time::Reset();
    }

    // Rounds to the nearest whole frame, so 0.08 s, which is 4.8 frames, runs 5. Checks near the
    // end of a tween therefore need a margin of at least a frame.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            scenes->Frame(kFrame);
    }
    // Taking the sounds empties the recorder, so each call returns just what was played since the
    // one before.
    std::vector<std::string> Sounds() { return AudioManager::Instance()->TakePlayedSounds(); }
    static int Count(const std::vector<std::string>& sounds, const std::string& name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    // Returns landed icons as well as flying ones, because an icon stays under this parent,
    // switched off, after its flight.
    std::vector<GameObject*> CoinIcons() const {
        std::vector<GameObject*> out;
        for (Transform* t : ui->coinAnimParent->Children()) out.push_back(t->gameObject);
        return out;
    }
    int FlyingCoins() const {
        int n = 0;
        for (GameObject* icon : CoinIcons()) n += icon->ActiveSelf();
        return n;
    }
    bool PanelShown() const { return ui->panel->gameObject->ActiveSelf(); }
    float PanelAlpha() const { return ui->panel->color.a; }

    // Declared before `scenes` so that it outlives the scene built from it.
    Template coinIcon;
    std::unique_ptr<SceneManager> scenes;
    UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, TheHudStartsWithEveryDialogAndThePanelHidden) {
    for (Transform* root :
         {ui->sign, ui->mission, ui->serviceDesk, ui->blindBox, ui->blindBoxResult}) {
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(UIManager::IsShown(root)) << root->Path();
        EXPECT_EQ(root->LocalScale(), Vector3::Zero()) << root->Path();
    }
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(ui->taskPoint->ActiveSelf());
    EXPECT_EQ(ui->coinText->text, "0");
    EXPECT_EQ(ui->waiterImg.size(), 2u);
    EXPECT_EQ(ui->waiterText.size(), 2u);
}

TEST_F(UIManagerTest, TheCounterShowsEveryChangeOfTheBalanceInShortForm) {
    GameManager::Instance()->AddGoldCoinNum(12345);
    // The balance has changed but the text has not: a change only marks the counter, and the frame
    // redraws it. 12345 then shows as 12.34K, while 345, being under a thousand, is written out in
    // full.
    EXPECT_EQ(ui->coinText->text, "0") << "redrawn at the end of the frame";
    scenes->Frame(kFrame);
    EXPECT_EQ(ui->coinText->text, "12.34K");
    GameManager::Instance()->AddGoldCoinNum(-12000);
    scenes->Frame(kFrame);
    EXPECT_EQ(ui->coinText->text, "345");
}

TEST_F(UIManagerTest, ADialogOpensBehindTheFadingPanelAndClosesItself) {
    ui->OpenDialog(ui->sign, ui->signOpenTween);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(UIManager::IsShown(ui->sign));
    // Still inside the fade at 0.4 s and past its end at 0.55 s; the closing below is sampled at
    // the same two points.
    Run(0.4f);
    EXPECT_LT(PanelAlpha(), UIManager::kPanelAlpha);
    EXPECT_GT(PanelAlpha(), 0);
    Run(0.15f);
    EXPECT_FLOAT_EQ(PanelAlpha(), UIManager::kPanelAlpha);
    EXPECT_EQ(ui->sign->LocalScale(), Vector3::One());

    ui->CloseDialog(ui->signCloseTween);
    Run(0.4f);
    EXPECT_TRUE(PanelShown()) << "the caller hides nothing: the tweens do when they end";
    EXPECT_TRUE(UIManager::IsShown(ui->sign));
    Run(0.15f);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(UIManager::IsShown(ui->sign));
    EXPECT_FLOAT_EQ(PanelAlpha(), 0);
    EXPECT_EQ(ui->sign->LocalScale(), Vector3::Zero());

    ui->OpenDialog(ui->sign, ui->signOpenTween);  // the same tweens play again
    Run(0.55f);
    EXPECT_EQ(ui->sign->LocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(PanelAlpha(), UIManager::kPanelAlpha);
}

// A player who taps a button again while its dialog is still shrinking away.
TEST_F(UIManagerTest, ADialogReopenedWhileClosingStaysOpen) {
    ui->OpenDialog(ui->sign, ui->signOpenTween);
    Run(0.55f);
    ui->CloseDialog(ui->signCloseTween);
    // About halfway through the close, so the dialog is partly shrunk and the close still has its
    // hiding step ahead.
    Run(0.25f);
    ui->OpenDialog(ui->sign, ui->signOpenTween);
    // Long enough for the interrupted close to have ended too. Had it kept running, it would have
    // hidden the dialog and the panel by now.
    Run(0.55f);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(UIManager::IsShown(ui->sign));
    EXPECT_EQ(ui->sign->LocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(PanelAlpha(), UIManager::kPanelAlpha);

    // And closed again while it is still opening, it closes for good.
    ui->CloseDialog(ui->signCloseTween);
    Run(0.25f);
    ui->OpenDialog(ui->sign, ui->signOpenTween);
    Run(0.1f);
    ui->CloseDialog(ui->signCloseTween);
    Run(0.55f);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(UIManager::IsShown(ui->sign));
}

TEST_F(UIManagerTest, DialogsAnimateWhileTheGameClockIsStopped) {
    Time::timeScale = 0;
    // The tweens exist before the dialog opens and are replayed, so the count must be the same
    // afterwards. A tween made anew for each opening would raise it.
    size_t tweens = TweenManager::Global().ActiveCount();
    ui->OpenDialog(ui->mission, ui->missionOpenTween);
    Run(0.55f);
    EXPECT_EQ(ui->mission->LocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(PanelAlpha(), UIManager::kPanelAlpha);
    EXPECT_EQ(TweenManager::Global().ActiveCount(), tweens) << "opening makes no new tween";
}

TEST_F(UIManagerTest, TheBlindBoxToggleDropsThePanelAtOnceAndKeepsItsLastAlpha) {
    // This round trip through another dialog leaves the panel's alpha at 0, which is the value the
    // blind box must then show unchanged.
    ui->OpenDialog(ui->serviceDesk, ui->serviceDeskOpenTween);
    Run(0.6f);
    ui->CloseDialog(ui->serviceDeskCloseTween);
    Run(0.6f);

    ui->ShowBlindBoxDialog(nullptr);
    EXPECT_TRUE(PanelShown());
    EXPECT_FLOAT_EQ(PanelAlpha(), 0) << "no fade: the panel is shown fully transparent";
    EXPECT_TRUE(UIManager::IsShown(ui->blindBox));
    Run(0.55f);
    EXPECT_EQ(ui->blindBox->LocalScale(), Vector3::One());

    ui->HideBlindBoxDialog();  // a shown root closes
    // The panel goes at once while the box is still shrinking, unlike the other dialogs, where it
    // stays until its fade ends.
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(UIManager::IsShown(ui->blindBox));
    Run(0.55f);
    EXPECT_FALSE(UIManager::IsShown(ui->blindBox));
}

TEST_F(UIManagerTest, ABoxDialogOpenedWhileAnotherClosesKeepsThePanelUnderIt) {
    // The offer and the result, each opened a fifth of a second into another dialog's close.
    struct BoxDialog {
        const char* name;
        std::function<void(UIManager&)> show, hide;
    };
    const BoxDialog dialogs[] = {
        {"offer", [](UIManager& u) { u.ShowBlindBoxDialog(nullptr); },
         [](UIManager& u) { u.HideBlindBoxDialog(); }},
        {"result", [](UIManager& u) { u.ShowBlindBoxResultDialog(nullptr); },
         [](UIManager& u) { u.HideBlindBoxResultDialog(); }}};
    for (const BoxDialog& d : dialogs) {
        ui->OpenDialog(ui->serviceDesk, ui->serviceDeskOpenTween);
        Run(0.6f);
        ui->CloseDialog(ui->serviceDeskCloseTween);
        Run(0.2f);
        ASSERT_TRUE(PanelShown()) << d.name << ": still fading out";
        d.show(*ui);
        // The earlier close had about 0.3 s left, so its end falls within this run, and the new
        // dialog must have kept that end from hiding the panel.
        Run(0.6f);
        EXPECT_TRUE(PanelShown()) << d.name << ": the fade's end hid the panel under the dialog";
        d.hide(*ui);
        // Finishes the close, so the second dialog starts from a hidden panel.
        Run(0.6f);
    }
}

TEST_F(UIManagerTest, TheResultToggleFadesThePanelOutAndClicks) {
    ui->ShowBlindBoxResultDialog(nullptr);
    // Reading the sounds here also clears them, so the empty list at the end speaks for the
    // closing alone.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click"});
    EXPECT_TRUE(PanelShown());
    Run(0.55f);
    EXPECT_EQ(ui->blindBoxResult->LocalScale(), Vector3::One());

    ui->HideBlindBoxResultDialog();
    EXPECT_TRUE(PanelShown());
    Run(0.55f);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(UIManager::IsShown(ui->blindBoxResult));
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(UIManagerTest, ACoinFlightPaysAtOnceAndLandsEightCoinsWithFourSounds) {
    ui->CoinMoveAnim({0, 0}, 250);
    EXPECT_EQ(GameManager::Instance()->GoldCoinNum(), 250);
    // The reward is stored in the same call, so it does not depend on the coins reaching the
    // counter.
    EXPECT_EQ(Storage::Save().GetInt(Key::GoldCoinNum, 0), 250);
    scenes->Frame(0);  // the counter is redrawn at the end of the frame
    EXPECT_EQ(ui->coinText->text, "250");
    EXPECT_EQ(FlyingCoins(), 8);
    EXPECT_EQ(ObjectPool::Instance().PoolSize(UIManager::kCoinIconPool), 8u);

    // A marker text: the balance no longer changes, so when it is replaced, a landing coin must
    // have written the counter.
    ui->coinText->text = "stale";
    Run(0.85f);
    EXPECT_EQ(FlyingCoins(), 8);
    EXPECT_EQ(ui->coinText->text, "stale");
    Run(0.08f);  // 0.93 s: the first coin is home and writes the counter again
    EXPECT_EQ(FlyingCoins(), 7);
    EXPECT_EQ(ui->coinText->text, "250");
    Run(0.27f);  // 1.2 s
    EXPECT_GT(FlyingCoins(), 0);
    Run(0.1f);  // 1.3 s: the last landed at 1.25 s
    EXPECT_EQ(FlyingCoins(), 0);
    std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(Count(sounds, "Energy"), 4);
    // Together with the count above, this shows that the flight played nothing but the four
    // "Energy" sounds.
    EXPECT_EQ(sounds.size(), 4u);
}

TEST_F(UIManagerTest, AZeroRewardStillFliesEveryCoin) {
    GameManager::Instance()->AddGoldCoinNum(40);
    // The number of coins does not follow the amount: a reward of 0 flies eight just like one of
    // 250, and the balance stays at 40.
    ui->CoinMoveAnim({0, 0}, 0);
    EXPECT_EQ(FlyingCoins(), 8);
    Run(1.4f);
    EXPECT_EQ(GameManager::Instance()->GoldCoinNum(), 40);
    EXPECT_EQ(Count(Sounds(), "Energy"), 4);
}

TEST_F(UIManagerTest, TwoQuickRewardsFlySixteenCoinsAndGrowThePool) {
    ui->CoinMoveAnim({0, 0}, 10);
    // The first eight are still in the air, so the pool has no spare and must make eight more, 8 +
    // 8 = 16.
    Run(0.1f);
    ui->CoinMoveAnim({0, 0}, 20);
    EXPECT_EQ(FlyingCoins(), 16);
    EXPECT_EQ(GameManager::Instance()->GoldCoinNum(), 30);
    Run(1.5f);
    EXPECT_EQ(FlyingCoins(), 0);
    ui->CoinMoveAnim({0, 0}, 5);  // the pool has enough spares now
    // All sixteen have landed, so this third flight takes its eight from the spares and the pool
    // stays at 16.
    EXPECT_EQ(ObjectPool::Instance().PoolSize(UIManager::kCoinIconPool), 16u);
}

TEST_F(UIManagerTest, CoinsHeadForWhereTheCounterWasAQuarterSecondIn) {
    Vector3 counter = ui->coinIcon->Position();
    ui->CoinMoveAnim({0, 0}, 1);
    Run(0.35f);
    // Moved at 0.35 s, after the coins took their target at 0.25 s, so they must still go to the
    // old place.
    ui->coinIcon->SetPosition(counter + Vector3{300, -200, 0});
    Run(1.1f);
    // The flights are over by 1.45 s. Landed icons keep their last position, so it can be read
    // from them even though they are switched off.
    for (GameObject* icon : CoinIcons()) {
        Vector3 at = icon->transform->Position();
        EXPECT_NEAR(at.x, counter.x, 0.01f);
        EXPECT_NEAR(at.y, counter.y, 0.01f);
    }
}

TEST_F(UIManagerTest, CoinsStopWithTheGameClock) {
    Time::timeScale = 0;
    ui->CoinMoveAnim({0, 0}, 7);
    EXPECT_EQ(GameManager::Instance()->GoldCoinNum(), 7);
    // Longer than a whole flight, yet no coin may land while game time stands still; the payment
    // above did not wait for it.
    Run(2);
    EXPECT_EQ(FlyingCoins(), 8);
    Time::timeScale = 1;
    Run(1.4f);
    EXPECT_EQ(FlyingCoins(), 0);
}

}  // namespace
