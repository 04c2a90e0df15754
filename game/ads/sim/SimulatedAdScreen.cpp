/*
 * Draws the network's current ad by polling: while an ad is on screen, Update takes a fresh view
 * per frame and rewrites the countdown, hint and bar from it. Presses travel the other way, as
 * requests to the network. Close and Finish therefore don't hide the panel themselves; it goes in
 * the first Update after the network has ended the show.
 */
#include "game/ads/sim/SimulatedAdScreen.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/ads/sim/SimulatedAdsSdk.h"
#include "game/core/TextFormat.h"
#include "game/presentation/AudioManager.h"

namespace {

// Refresh calls this on each frame an ad is showing, so the key is set only when it differs from
// the current one.
void ShowKey(engine::Text* label, const char* key) {
    engine::LocalizedText* localized = label->gameObject->GetComponent<engine::LocalizedText>();
    if (!localized)
        engine::LocalizedText::Attach(label, key);
    else if (localized->Key() != key)
        localized->SetKey(key);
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

// Cleared only if it still points here, so destroying an older screen doesn't wipe out a newer one
// that has awoken since.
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
    // When a show has just ended the panel is still active, so this test lets one more pass
    // through to hide it; later frames return here.
    if (!showing && (!panel || !panel->ActiveSelf())) return;
    if (panel && panel->ActiveSelf() != showing) panel->SetActive(showing);
    if (showing) Refresh();
}

void SimulatedAdScreen::Refresh() {
    // A copy taken under the network's lock, so its fields belong together. If the show ended
    // after Showing was read, the kind is None and is drawn as not rewarded.
    SimulatedAdView view = network->View();
    const bool rewarded = view.kind == SimulatedAdView::Kind::Rewarded;
    if (countdown) {
        countdown->gameObject->SetActive(rewarded);
        // Written every frame the ad is on screen, so it follows a change of language too.
        const engine::Translations& texts = engine::Translations::Global();
        // Rounded up, so 4.2 seconds left reads as 5.
        countdown->text = view.rewardEarned
                              ? texts.Text("ad.rewardEarned")
                              : TextFormat::Fill(texts.Text("ad.rewardIn"),
                                                 static_cast<int64_t>(std::ceil(view.secondsLeft)));
        countdown->font = texts.FontFamily();
    }
    if (hint)
        ShowKey(hint, rewarded && !view.rewardEarned ? "ad.closeLosesReward" : "ad.closeToGoOn");
    if (bar) {
        if (engine::Transform* back = bar->transform->Parent())
            back->gameObject->SetActive(rewarded);
        // With 5 seconds to watch and 2 left the bar stands at 0.6. A watch time of zero or less
        // counts as full, which also avoids dividing by zero.
        double watch = network->Options().watchSeconds;
        bar->fillAmount = view.rewardEarned || watch <= 0
                              ? 1.f
                              : static_cast<float>(1.0 - view.secondsLeft / watch);
    }
}
