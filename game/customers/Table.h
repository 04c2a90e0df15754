#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// A shop's money table: coins pile up under `content`; when the keeper touches the table they
// all fly to the keeper and their value joins the gold balance as each one arrives. The coins
// it held when the game closed, lying or flying, lie on it again at the start (TableMoney).
class Table : public engine::Component {
  public:
    static constexpr float kArcHeight = 6;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr int kCoinsPerBatch = 5;
    static constexpr float kBatchPause = 0.02f;

    engine::Transform* content = nullptr;           // the shop's money node
    engine::Transform* temporaryContent = nullptr;  // coins leaving for the keeper
    int shopId = 0;                                 // the shop it belongs to (ShopState::Of)

    // Sends `coins` to the keeper, newest first, five per batch.
    engine::Routine FlyMoney(std::vector<engine::Transform*> coins);

  protected:
    void Start() override;
    void OnCollisionEnter(engine::GameObject& other) override;
};
