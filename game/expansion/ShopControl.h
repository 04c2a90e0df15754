#pragma once

#include <cstdint>

#include "game/core/CommodityType.h"
#include "game/expansion/BuildControl.h"

// A plot that opens a whole shop. The shop's customer source lives in its "Mode" and starts
// when that is shown. Its state lives in Save::shop.
class ShopControl : public BuildControl {
  public:
    int32_t id = 0;  // slot in Save::shop; 0 Hospital lists, 1 Bathe lists
    ::ShopType shopType = ::ShopType::Hospital;

    ::ShopType ShopType() const { return shopType; }
    // The same, for code where the property's name would hide the enumeration's.
    ::ShopType GetShopType() const { return shopType; }
    int32_t ShopId() const { return id; }
    void SetShopId(int32_t value) { id = value; }

    int ExecutionOrder() const override { return 0; }

  protected:
    void Awake() override;
    void Start() override { BuildControl::Start(); }
    void Show() override;
    void StoreUnlocked() override;
};
