#pragma once

#include "game/core/CommodityType.h"

namespace engine {
class GameObject;
}

// What the keeper asks of the customers it carries and serves and of the beds and pots they sit
// on. The keeper's own rules (which commodity flies, the stacks, the timing) stay in
// PlayerManager; these are the steps that belong to the customers. Tests install a stand-in.
class CustomerLink {
  public:
    virtual ~CustomerLink() = default;

    // The installed link, else the scene's own (SceneCustomerLink).
    static CustomerLink& Current();
    // Replaces the link until called again with null.
    static void Install(CustomerLink* link);

    // The need of the customer seated on a bed or pot that nobody has answered yet (NULL_ when
    // there is none).
    virtual CommodityType OpenNeed(engine::GameObject& bed) = 0;
    // Whether a seated customer is waiting for its goods.
    virtual bool WaitsForGoods(engine::GameObject& customer) = 0;
    // A commodity starts flying: the bed's need is closed, the customer checks the goods.
    virtual void BeginHandOver(engine::GameObject& bed, engine::GameObject& customer) = 0;
    // It landed: the bed is free and no longer reserved by a waiter (a reservation a waiter
    // made while it flew stays).
    virtual void FreeBed(engine::GameObject& bed) = 0;
    // It landed: the customer is served, getting up at the exit node of the bed it sits on.
    virtual void ReceiveGoods(engine::GameObject& customer) = 0;
    // It landed: a waiter that had claimed the customer gives the job up.
    virtual void ReleaseWaiter(engine::GameObject& customer) = 0;
    // Puts one carried animal down where it is; it walks back to its waiting spot.
    virtual void PutDown(engine::GameObject& animal) = 0;
    // The put-down animal can be touched again (2 s later), unless a waiter has picked it up or
    // seated it since.
    virtual void RestoreCollider(engine::GameObject& animal) = 0;
};
