#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
}

// Hiring waiters: fills the hiring dialog for a shop (each slot's picture, price, hire button or
// hired mark) and hires the waiter of a slot when its button is pressed. A hired waiter stays
// hired; its flag is saved with the clinic's progress.
class WaiterManager : public Singleton<WaiterManager> {
  public:
    static constexpr engine::Color kAffordable = engine::Color::White();
    static constexpr engine::Color kUnaffordable = engine::Color::Hex(0xFF4A3D);

    int32_t id = 0;                              // the shop the dialog shows: 0 Hospital, 1 Bathe
    engine::GameObject* waiter = nullptr;        // the waiter the latest hire brought in
    std::vector<engine::GameObject*> recruited;  // per slot: the hired mark (scene data)
    std::vector<engine::GameObject*> receive;    // per slot: the hire button (scene data)

    int ExecutionOrder() const override { return -101; }

    // Fills the dialog for shop `shopId`: marks for the hired slots, buttons with their prices
    // for the others, red and unpressable where the balance does not reach the price.
    void InitWaiterDialogData(int shopId);
    // Hires slot `index` of the shop shown. The press is checked again here: a slot already
    // hired, or one the balance no longer covers (it fell after the dialog was filled), is left
    // alone, so a hire never takes the balance below zero and two presses charge once.
    void HireWaiter(int index);

  private:
    // Slot `index` of the shop shown: its saved flag and price; false when there is none.
    bool SlotOf(int index, bool& hired, int32_t& price) const;
    void ShowWaiter(int index);
};
