#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIRect.h"
#include "game/ads/AdButton.h"
#include "game/ads/AdMiddleware.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/AdRewards.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSetup.h"
#include "game/ads/sim/SimulatedAdScreen.h"
#include "game/ads/sim/SimulatedAdsSdk.h"
#include "game/core/Config.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"
#include "tests/game/support/ClinicTest.h"

namespace testsupport {

// Stands in for the four features that pay for ads: counts what each kind was paid.
class CountingRewards : public AdRewards::Receiver {
  public:
    std::array<int, kAdTypeCount> paid{};

    CountingRewards() { InstallAll(); }
    void InstallAll() {
        for (int i = 0; i < kAdTypeCount; ++i) AdRewards::Install(static_cast<AdType>(i), this);
    }
    void UninstallAll() {
        for (int i = 0; i < kAdTypeCount; ++i) AdRewards::Uninstall(static_cast<AdType>(i), this);
    }
    ~CountingRewards() override { UninstallAll(); }
    CountingRewards(const CountingRewards&) = delete;
    CountingRewards& operator=(const CountingRewards&) = delete;

    void ReceiveAdReward(AdType type) override { ++paid[static_cast<int>(type)]; }
    int Of(AdType type) const { return paid[static_cast<size_t>(type)]; }
    int Total() const { return paid[0] + paid[1] + paid[2] + paid[3]; }
};

// The test clinic started as the game starts: the ads made first in the persistent scene (here
// the simulated network on short, seeded delays that always fill), then "Main" with one ad button
// of every kind where its feature puts it: "Double" in the sign-in dialog, "Skip" in the
// mission dialog, "Yes" in the blind-box result, "Accept" on a stand-in event window (shown). A
// receiver counts the rewards. "Raw" buttons ask the gateway directly, as a feature that did
// not register its button would.
class AdsClinicTest : public ClinicTest {
  public:
    // Open to the tables of cases, which play on the fixture.
    using ClinicTest::Run;
    using ClinicTest::RunUntil;

    CountingRewards rewards;
    AdsOptions ads;
    AdsManager* facade = nullptr;
    SimulatedAdsSdk* network = nullptr;
    UIManager* ui = nullptr;
    AudioManager* audio = nullptr;
    std::array<AdButton*, kAdTypeCount> buttons{};
    std::array<engine::Button*, kAdTypeCount> raw{};
    std::vector<std::string> startLog;  // what the game's start wrote

    AdsClinicTest() {
        ads.sim.loadSeconds = 0.5;
        ads.sim.openSeconds = 0.1;
        ads.sim.watchSeconds = 2;
        ads.sim.closeSeconds = 0.1;
        ads.sim.fillRate = 1;
        ads.seed = 5;
    }

    void TearDown() override {
        ClinicTest::TearDown();
        AdsSetup::Use(AdsOptions{});
        Config::isNotAd = false;
        engine::Log::ResetOnce();
    }

    // The stand-in event window, beside the game's own.
    static constexpr const char* kEventWindow = "TestEventWindow";

    // Builds and starts the game; its first frame has run.
    void StartGame() {
        AdsSetup::Use(ads);  // the game's start makes the ads with these
        clinic.extra = [this](engine::Scene& s) { AddButtons(s); };
        {
            // What the start logs, its debug lines too, is kept for the tests.
            engine::LogCapture capture;
            engine::LogLevel level = engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
            StartClinic();
            engine::Log::SetMinimumLevel(level);
            startLog = capture.Lines();
        }
        rewards.InstallAll();  // over the features' own receivers
        FindAds();
    }

    // Builds and starts the game as it ships: only the features' own ad buttons, each paying
    // through its feature's own receiver (the counting one stays out).
    void StartGameAsShipped() {
        AdsSetup::Use(ads);
        rewards.UninstallAll();
        StartClinic();
        FindAds();
    }

    // The fixture's buttons are among the game manager's ad buttons (with the game's own).
    bool Joined(AdType type) const {
        const std::vector<engine::Button*>& all = gm->btn;
        return std::find(all.begin(), all.end(), EngineButtonOf(type)) != all.end();
    }

    AdButton* ButtonOf(AdType type) const { return buttons[static_cast<size_t>(type)]; }
    engine::Button* EngineButtonOf(AdType type) const {
        return ButtonOf(type)->gameObject->GetComponent<engine::Button>();
    }

    // The player's tap on the feature's ad button (its dialog must be open).
    static void Press(engine::Button* button) {
        engine::PointerEventData data;
        button->OnPointerClick(data);
    }
    void Tap(AdType type) { Press(EngineButtonOf(type)); }
    void TapRaw(AdType type) { Press(raw[static_cast<size_t>(type)]); }

    void OpenDialogOf(AdType type) {
        switch (type) {
            case AdType::Sign:
                ui->OpenDialog(ui->sign, ui->signOpenTween);
                break;
            case AdType::Skip:
                ui->OpenDialog(ui->mission, ui->missionOpenTween);
                break;
            case AdType::BlindBox:
                ui->OpenDialog(ui->blindBoxResult, ui->blindBoxResultOpenTween);
                break;
            case AdType::RandomEvent:
                break;  // the event window is always shown here
        }
        Run(0.5f);
    }

    bool WaitUntilLoaded(float limit = 5) {
        return RunUntil([this] { return facade->IsLoaded(); }, limit);
    }
    bool WaitUntilClosed(float limit = 5) {
        return RunUntil([this] { return !facade->RewardedShowing(); }, limit);
    }
    bool WaitUntilOpened(float limit = 5) {
        return RunUntil([this] { return network->View().opened; }, limit);
    }

  private:
    void FindAds() {
        facade = AdsManager::instance;
        network = facade->adMob ? dynamic_cast<SimulatedAdsSdk*>(facade->adMob->Sdk()) : nullptr;
        ui = UIManager::Instance();
        audio = AudioManager::Instance();
    }

    void AddButtons(engine::Scene& s) {
        UIManager* hud = s.Find("HUD")->GetComponent<UIManager>();
        engine::GameObject* event = s.CreateObject(kEventWindow, s.Find("HUD")->transform);
        event->AddComponent<engine::UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {600, 400});
        engine::Transform* parents[kAdTypeCount] = {hud->sign, hud->mission, event->transform,
                                                    hud->blindBoxResult};
        const char* names[kAdTypeCount] = {"Double", "Skip", "Accept", "Yes"};
        for (int i = 0; i < kAdTypeCount; ++i) {
            engine::GameObject* b = s.CreateObject(names[i], parents[i]);
            b->AddComponent<engine::UIRect>()->Place({0.5f, 0.5f}, {0, -300}, {300, 110});
            b->AddComponent<engine::Button>();
            buttons[static_cast<size_t>(i)] = AdButton::Attach(*b, static_cast<AdType>(i));
        }
        for (int i = 0; i < kAdTypeCount; ++i) {
            engine::GameObject* b = s.CreateObject(std::string("Raw") + names[i], event->transform);
            b->AddComponent<engine::UIRect>()->Place({0.5f, 0.5f}, {0, 100.f * i}, {100, 80});
            engine::Button* button = b->AddComponent<engine::Button>();
            AdType type = static_cast<AdType>(i);
            button->onClick.AddListener([type] {
                if (AdMiddleware* gateway = AdMiddleware::_adMiddleware)
                    gateway->ShowRewardAd(type);
            });
            raw[static_cast<size_t>(i)] = button;
        }
    }
};

}  // namespace testsupport
