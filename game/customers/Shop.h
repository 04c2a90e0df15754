#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/core/CommodityType.h"

class Customer;
class ShopControl;
class ShopState;

// A shop's customer source, on a direct child of the shop object that shows with the shop.
// Each time it is activated it sends one customer per registered counter, 2 s apart. The other
// two sources of customers, a replacement for every served one and one for every counter
// registered during play, are the static calls below.
class Shop : public engine::Component {
  public:
    static constexpr float kWaveInterval = 2;

    ShopControl* _ShopControl = nullptr;  // on the parent
    int32_t random = 0;                   // spawn point of the wave's latest customer

    // Starts the opening wave if the shop is unlocked.
    void CreateNormalCustomer();
    // One customer per counter in the shop's list, 2 s apart.
    engine::Routine CustomerCount(const ShopState& shop);

    // The first customer of a counter registered during play, for shop id 0 (Hospital: it comes
    // in at spawn point 0 or 1) or 1 (Bathe: at any spawn point). Called by the counter once
    // it has added itself to its shop's counter list.
    static Customer* CreateCounterCustomer(int shopId);
    // A served customer's replacement, at any spawn point of its shop.
    static Customer* CreateReplacementCustomer(ShopType shopType);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    // Takes a random animal from the shop's pool of it to a random spawn point of the shop
    // among the first `choices` (all when 0), whose index goes to `chosen`, and starts it as a
    // new arrival.
    static Customer* SpawnAtRandomPoint(const ShopState& shop, int choices, int32_t* chosen);
};
