#include "game/core/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "game/core/Config.h"
#include "game/core/GameEventTypes.h"
#include "game/core/GameEvents.h"
#include "game/core/Key.h"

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
    // No ad is ready until the ads facade says so; it calls RefreshAdBtn when one loads.
    RefreshAdBtn(false);
}

void GameManager::AddGoldCoinNum(int64_t add) {
    const int32_t before = goldCoinNum;
    // The change is cut to the room left on either side first, so no sum can overflow.
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    goldCoinNum =
        static_cast<int32_t>(goldCoinNum + std::clamp(add, kMin - goldCoinNum, kMax - goldCoinNum));
    engine::Storage::Save().SetInt(Key::GoldCoinNum, goldCoinNum);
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
    bool ready = isLoaded || Config::isNotAd;
    (void)ready;
    // The ad buttons join with the HUD's buttons.
}
