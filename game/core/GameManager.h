#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/core/CommodityType.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class GameObject;
class Template;
class Transform;
}  // namespace engine
class Wait;

// The gold ledger, and the scene data that customers, waiters, stations and money tables share.
class GameManager : public Singleton<GameManager> {
  public:
    // Scene data (set when the scene is built; per-shop arrays: index 0 Hospital, 1 Bathe).
    std::vector<const engine::Template*> commodityPrefabs;  // by need index 0..3
    engine::Transform* content = nullptr;                   // world parent of commodities in flight
    const engine::Template* moneyPrefab = nullptr;
    std::vector<float> commodityHeight;  // 4 entries, by need index
    float customerHeight = 0;
    std::vector<std::string> commodityIcons;          // picture names, by need index
    std::vector<engine::GameObject*> shopOnePosList;  // unlocked counters of the Hospital
    std::vector<engine::GameObject*> shopTwoPosList;  // unlocked counters of the Bathe shop
    std::vector<engine::Transform*> till;
    std::vector<engine::Transform*> posOne;  // spawn points
    std::vector<engine::Transform*> posTwo;
    std::vector<engine::Transform*> moneyContent;  // where coins lie on each money table
    std::vector<engine::Transform*> contentMoney;  // each table's slot markers
    std::vector<const engine::Template*> animal;
    std::vector<Wait*> customerPosOne;  // waiting spots
    std::vector<Wait*> customerPosTwo;
    std::vector<engine::Transform*> customerSitPosOne;  // the seat of each waiting spot
    std::vector<engine::Transform*> customerSitPosTwo;
    std::vector<engine::Color> _Materials;         // face colour by need
    std::vector<engine::Color> _materials;         // face colour after service, by shop
    std::vector<engine::GameObject*> customerOne;  // queued, not yet served
    std::vector<engine::GameObject*> customerTwo;
    std::vector<engine::Transform*> commodityPos;  // pick points, by need index
    const engine::Template* streamer = nullptr;
    std::vector<engine::Button*> btn;  // buttons that need a rewarded ad

    int ExecutionOrder() const override { return -100; }

    int32_t GoldCoinNum() const { return goldCoinNum; }
    // Applies a signed change to the balance, stores it and redraws the counter. The balance
    // saturates at the 32-bit limits instead of wrapping; the change is 64-bit, so the step
    // from any balance to any other fits in one call.
    void AddGoldCoinNum(int64_t add);
    float GetCommodityHeightForCommodityType(CommodityType type) const;
    // Ad buttons are usable while a rewarded ad is ready (or ads are off).
    void RefreshAdBtn(bool isLoaded);

    engine::Transform* Content() const { return content; }
    const engine::Template* MoneyPrefab() const { return moneyPrefab; }
    const std::vector<const engine::Template*>& CommodityPrefabs() const {
        return commodityPrefabs;
    }
    float CustomerHeight() const { return customerHeight; }

  protected:
    void Start() override;

  private:
    int32_t goldCoinNum = 0;
};
