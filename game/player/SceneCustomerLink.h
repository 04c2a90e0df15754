#pragma once

#include "game/player/CustomerLink.h"

// The link through the game's own customers (Customer), beds and pots (ResetControl) and
// waiters (Waiter). Built before those classes exist, it only moves carried objects.
class SceneCustomerLink : public CustomerLink {
  public:
    CommodityType OpenNeed(engine::GameObject& bed) override;
    bool WaitsForGoods(engine::GameObject& customer) override;
    void BeginHandOver(engine::GameObject& bed, engine::GameObject& customer) override;
    void FreeBed(engine::GameObject& bed) override;
    void ReceiveGoods(engine::GameObject& customer) override;
    void ReleaseWaiter(engine::GameObject& customer) override;
    void PutDown(engine::GameObject& animal) override;
    void RestoreCollider(engine::GameObject& animal) override;
};
