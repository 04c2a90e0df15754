#include "game/ads/sim/SimulatedAdScreen.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdTexts.h"
#include "game/ads/sim/SimulatedAdsSdk.h"
#include "game/presentation/AudioManager.h"

namespace {

// Until the game's language reaches here, the placeholder speaks English.
constexpr AdTexts::Language kLanguage = AdTexts::EN;

std::string WithSeconds(const char* text, int seconds) {
    std::string out = text;
    size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(seconds));
    return out;
}

}  // namespace

void SimulatedAdScreen::Awake() {
    current_ = this;
    if (close)
        close->onClick.AddListener([this] {
            AudioManager::TryPlaySound("Click");
            Close();
        });
    if (panel) panel->SetActive(false);
}

void SimulatedAdScreen::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

bool SimulatedAdScreen::Close() {
    return network && network->Close();
}

bool SimulatedAdScreen::Finish() {
    return network && network->Finish();
}

bool SimulatedAdScreen::Showing() const {
    return network && network->Showing();
}

void SimulatedAdScreen::Update() {
    bool showing = Showing();
    if (!showing && (!panel || !panel->ActiveSelf())) return;
    if (panel && panel->ActiveSelf() != showing) panel->SetActive(showing);
    if (showing) Refresh();
}

void SimulatedAdScreen::Refresh() {
    SimulatedAdView view = network->View();
    const bool rewarded = view.kind == SimulatedAdView::Kind::Rewarded;
    if (title) title->text = AdTexts::Title.In(kLanguage);
    if (countdown) {
        countdown->gameObject->SetActive(rewarded);
        countdown->text = view.rewardEarned
                              ? AdTexts::RewardEarned.In(kLanguage)
                              : WithSeconds(AdTexts::RewardIn.In(kLanguage),
                                            static_cast<int>(std::ceil(view.secondsLeft)));
    }
    if (hint)
        hint->text = rewarded && !view.rewardEarned ? AdTexts::CloseLosesReward.In(kLanguage)
                                                    : AdTexts::CloseToGoOn.In(kLanguage);
    if (bar) {
        if (engine::Transform* back = bar->transform->Parent())
            back->gameObject->SetActive(rewarded);
        double watch = network->Options().watchSeconds;
        bar->fillAmount = view.rewardEarned || watch <= 0
                              ? 1.f
                              : static_cast<float>(1.0 - view.secondsLeft / watch);
    }
}
