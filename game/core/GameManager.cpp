#include "game/core/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "game/ads/AdButton.h"
#include "game/ads/AdsManager.h"
#include "game/core/Config.h"
#include "game/core/GameEventTypes.h"
#include "game/core/GameEvents.h"
#include "game/core/Key.h"
#include "game/core/SaveWriter.h"

namespace {

int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

void GameManager::Start() {
    goldCoinNum = engine::Storage::Save().GetInt(Key::GoldCoinNum, 0);
    if (goldCoinNum < 0) {
        // The game never spends below 0, so this store was damaged or edited. Play with 0 but
        // leave the stored value alone until the balance really changes.
        engine::Log::Warning("gold: the stored balance %d is below 0; playing with 0", goldCoinNum);
        goldCoinNum = 0;
        AnnounceGold(0);
    } else {
        AddGoldCoinNum(0);  // stores the key from the first launch on and draws the counter
    }
    // The ad buttons of the scene, shown or not, then follow the ads facade, which lives from
    // the start of the game on. Buttons made later join by themselves.
    for (AdButton* button : gameObject->GetScene()->FindObjectsOfType<AdButton>(true))
        AddAdBtn(button->EngineButton());
    AdsManager* ads = AdsManager::instance;
    RefreshAdBtn(ads && ads->IsLoaded());
    if (ads)
        adReadyChanged_ =
            ads->RefreshAdBtn.Subscribe([this](bool loaded) { RefreshAdBtn(loaded); });
}

void GameManager::AddGoldCoinNum(int64_t add) {
    const int32_t before = goldCoinNum;
    // The change is cut to the room left on either side first, so no sum can overflow.
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    goldCoinNum =
        static_cast<int32_t>(goldCoinNum + std::clamp(add, kMin - goldCoinNum, kMax - goldCoinNum));
    SaveWriter::Changed(SaveWriter::Balance);
    AnnounceGold(Saturated(static_cast<int64_t>(goldCoinNum) - before));
}

void GameManager::AnnounceGold(int32_t change) {
    // The HUD redraws its counter from this.
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        events->Publish(GoldChanged{goldCoinNum, change});
}

float GameManager::GetCommodityHeightForCommodityType(CommodityType type) const {
    size_t index = 0;
    switch (type) {
        case CommodityType::POTION:
            index = 1;
            break;
        case CommodityType::BATH:
            index = 2;
            break;
        case CommodityType::TAKEABATH:
            index = 3;
            break;
        default:
            index = 0;
            break;
    }
    return index < commodityHeight.size() ? commodityHeight[index] : 0.f;
}

ShopState* GameManager::ShopOf(int shopId) {
    if (shopId < 0 || shopId >= static_cast<int>(shops.size())) return nullptr;
    return &shops[static_cast<size_t>(shopId)];
}

void GameManager::RefreshAdBtn(bool isLoaded) {
    adReady_ = isLoaded || Config::isNotAd;
    for (engine::Button* button : btn) ApplyAdState(button);
}

void GameManager::ApplyAdState(engine::Button* button) const {
    if (!button) return;
    button->interactable = adReady_;
    const auto& children = button->transform->Children();
    if (!children.empty()) children.back()->gameObject->SetActive(!adReady_);
}

void GameManager::AddAdBtn(engine::Button* button) {
    if (!button || std::find(btn.begin(), btn.end(), button) != btn.end()) return;
    btn.push_back(button);
    ApplyAdState(button);
}

void GameManager::RemoveAdBtn(engine::Button* button) {
    std::erase(btn, button);
}
