#pragma once

#include <vector>

#include "game/scenes/Layout.h"

namespace engine {
class GameObject;
}
class SceneParts;

// Builds one shop: its plot, its "Mode" content (till, money table, service desk, stations,
// waiting spots, seats, hang-out spots, waiter slots, decor), its spawn points and its areas
// with their counters.
class ShopBuilder {
  public:
    explicit ShopBuilder(SceneParts& parts) : parts_(parts) {}

    void Build(const layout::Shop& shop);

  private:
    void BuildShopContent(engine::GameObject* mode, const layout::Shop& shop);
    void BuildArea(engine::GameObject* shopObject, const layout::Shop& shop,
                   const layout::Area& area);
    void BuildCounter(engine::GameObject* areaObject, const layout::Shop& shop,
                      const layout::Counter& counter);
    void BuildDecor(engine::GameObject* parent, const std::vector<layout::Decor>& decor);

    SceneParts& parts_;
};
