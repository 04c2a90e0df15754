#pragma once

#include <vector>

namespace engine {
class GameObject;
}
class UIManager;

// The waiter-hiring dialog's content: one card per hire slot, from the top, each with
//
//   Slot<i>             the card
//     Waiter            the shop's waiter picture (UIManager::waiterImg)
//     Hire              the hire button, a price plate with a coin
//       Text            the price (UIManager::waiterText): white, or red when unaffordable
//     Hired             the hired mark, shown instead of the button once the waiter works
//
// Which of the two shows, the price and its colour are filled in by WaiterManager whenever the
// dialog opens.
class HiringDialogBuilder {
  public:
    struct Slot {
        engine::GameObject* hire = nullptr;   // the button
        engine::GameObject* hired = nullptr;  // the mark
    };

    // Builds `slots` cards into the dialog root and fills UIManager's waiter pictures and price
    // labels. Call inside the scene's creation.
    static std::vector<Slot> Build(engine::GameObject& dialog, UIManager& ui, int slots);
    // The card parts of a dialog built by Build, in slot order.
    static std::vector<Slot> Slots(engine::GameObject& dialog);
};
