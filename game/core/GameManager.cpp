#include "game/core/GameManager.h"

#include <algorithm>
#include <limits>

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
    AddGoldCoinNum(0);  // stores the key from the first launch on and draws the counter
    // No ad is ready until the ads facade says so; it calls RefreshAdBtn when one loads.
    RefreshAdBtn(false);
}

void GameManager::AddGoldCoinNum(int add) {
    const int32_t before = goldCoinNum;
    goldCoinNum = Saturated(static_cast<int64_t>(goldCoinNum) + add);
    engine::Storage::Save().SetInt(Key::GoldCoinNum, goldCoinNum);
    // The HUD redraws its counter from this.
    if (GameEvents* events = GameEvents::Of(gameObject->GetScene()))
        events->Publish(
            GoldChanged{goldCoinNum, Saturated(static_cast<int64_t>(goldCoinNum) - before)});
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
