/*
 * Builds the numbered hire cards and appends their pictures and price labels to UIManager's lists,
 * so that index i means the same card in each list. Slots later finds the button and mark of each
 * card by name, which ties it to the names given in Build.
 */
#include "game/presentation/HiringDialogBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/UiNodes.h"

using engine::GameObject;
using engine::Vector2;
using UiNodes::Backdrop;
using UiNodes::Node;
using UiNodes::Shadowed;

namespace {

// Card placement, in the dialog's units (the dialog is 940 x 1180, its title band on top).
constexpr Vector2 kCardSize{800, 300};
// A card is 300 tall, so neighbours are 40 apart.
constexpr float kCardStep = 340;
// The panel's well, from the top: the cards stand in a column centred in it.
constexpr float kWellTop = 208, kWellBottom = 1120;

}  // namespace

std::vector<HiringDialogBuilder::Slot> HiringDialogBuilder::Build(GameObject& dialog, UIManager& ui,
                                                                  int slots) {
    UiNodes::UseTallPanel(dialog);
    // Centres the column in the well, whose middle is 664. Two slots give 664 - 170 = 494 and then
    // 834; a single slot sits at 664. Two cards span 640 of the well's 912, while three would need
    // 980.
    const float firstY = (kWellTop + kWellBottom) / 2 - kCardStep * (slots - 1) / 2;
    for (int i = 0; i < slots; ++i) {
        GameObject* card = Node(&dialog, "Slot" + std::to_string(i), {0.5f, 1},
                                {0, -(firstY + kCardStep * i)}, kCardSize);
        Backdrop(card, "hire_card");
        GameObject* picture = Node(card, "Waiter", {0, 0.5f}, {150, 0}, {220, 220});
        // The first waiter picture is only a starting one, and an empty list gives an empty sprite
        // name.
        Backdrop(picture, ui.waiter.empty() ? "" : ui.waiter[0]);
        ui.waiterImg.push_back(picture->GetComponent<engine::Image>());

        GameObject* hire = Node(card, "Hire", {1, 0.5f}, {-190, 0}, {330, 110});
        UiNodes::Picture(hire, "gold_frame");
        UiNodes::ButtonOn(hire);
        Backdrop(Node(hire, "Coin", {0, 0.5f}, {58, 4}, {96, 96}), "coin");
        GameObject* price = Node(hire, "Text", {0.5f, 0.5f}, {40, 2}, {220, 90});
        ui.waiterText.push_back(Shadowed(UiNodes::Label(price, "", 56, UiNodes::kLightLabel)));

        // Same anchor, offset and size as the hire button, so swapping the two does not shift the
        // card's layout.
        GameObject* hired = Node(card, "Hired", {1, 0.5f}, {-190, 0}, {330, 110});
        Backdrop(hired, "hired_badge");
        Shadowed(UiNodes::Translated(Node(hired, "Text", {0.5f, 0.5f}, {36, 2}, {230, 90}),
                                     "hire.hired", 52, UiNodes::kLightLabel));
        hired->SetActive(false);
    }
    return Slots(dialog);
}

std::vector<HiringDialogBuilder::Slot> HiringDialogBuilder::Slots(GameObject& dialog) {
    std::vector<Slot> out;
    // The first missing number ends the search, so the cards must be numbered from 0 without gaps.
    // A dialog without cards gives an empty list.
    for (int i = 0;; ++i) {
        engine::Transform* card = dialog.transform->Find("Slot" + std::to_string(i));
        if (!card) return out;
        engine::Transform* hire = card->Find("Hire");
        engine::Transform* hired = card->Find("Hired");
        // A missing part is kept as null rather than skipped, so positions still match slot
        // numbers.
        out.push_back({hire ? hire->gameObject : nullptr, hired ? hired->gameObject : nullptr});
    }
}
