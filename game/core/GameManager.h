#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/ads/AdReadyEvent.h"
#include "game/core/CommodityType.h"
#include "game/core/ShopState.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class GameObject;
class Template;
class Transform;
}  // namespace engine

// The gold ledger, the scene data that customers, waiters, stations and money tables share, and
// each shop's own state.
class GameManager : public Singleton<GameManager> {
  public:
    // Scene data shared by both shops (set when the scene is built).
    std::vector<const engine::Template*> commodityPrefabs;  // by need index 0..3
    engine::Transform* content = nullptr;                   // world parent of commodities in flight
    const engine::Template* moneyPrefab = nullptr;
    std::vector<float> commodityHeight;  // 4 entries, by need index
    float customerHeight = 0;
    std::vector<std::string> commodityIcons;  // picture names, by need index
    std::vector<const engine::Template*> animal;
    std::vector<engine::Color> _Materials;  // face colour by need
    std::vector<engine::Color> _materials;  // face colour after service, by shop id
    const engine::Template* streamer = nullptr;
    // The ad buttons (each feature's buttons that need a rewarded ad, registered by AdButton);
    // the last child of each is its cover, shown while no ad is ready.
    std::vector<engine::Button*> btn;

    // Each shop's own state, by shop id: 0 Hospital, 1 Bathe.
    std::array<ShopState, 2> shops{ShopState(0, ShopType::Hospital), ShopState(1, ShopType::Bathe)};

    int ExecutionOrder() const override { return -100; }

    int32_t GoldCoinNum() const { return goldCoinNum; }
    // Applies a signed change to the balance, stores it and announces it (GoldChanged: the HUD
    // redraws its counter). The balance saturates at the 32-bit limits instead of wrapping; the
    // change is 64-bit, so the step from any balance to any other fits in one call.
    void AddGoldCoinNum(int64_t add);
    float GetCommodityHeightForCommodityType(CommodityType type) const;
    // Ad buttons are usable while a rewarded ad is ready (or ads are off), covered otherwise.
    void RefreshAdBtn(bool isLoaded);
    // A feature's ad button joins (in the state of the others) or leaves `btn`.
    void AddAdBtn(engine::Button* button);
    void RemoveAdBtn(engine::Button* button);

    engine::Transform* Content() const { return content; }
    const engine::Template* MoneyPrefab() const { return moneyPrefab; }
    const std::vector<const engine::Template*>& CommodityPrefabs() const {
        return commodityPrefabs;
    }
    float CustomerHeight() const { return customerHeight; }
    // The shop of `shopId`, or null for an id no shop has.
    ShopState* ShopOf(int shopId);

  protected:
    void Start() override;

  private:
    void AnnounceGold(int32_t change);
    void ApplyAdState(engine::Button* button) const;

    int32_t goldCoinNum = 0;
    bool adReady_ = false;
    AdReadyEvent::Subscription adReadyChanged_;
};
