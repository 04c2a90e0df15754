#include "game/presentation/HiringDialogBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/presentation/HiringTexts.h"
#include "game/presentation/UIManager.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Card placement, in the dialog's units (the dialog is 940 x 1180, its title band on top).
constexpr Vector2 kCardSize{800, 300};
constexpr float kCardStep = 340;
// The panel's well, from the top: the cards stand in a column centred in it.
constexpr float kWellTop = 208, kWellBottom = 1120;

// A rectangle of the dialog, optionally with a picture.
GameObject* Part(GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                 Vector2 size, const char* picture = nullptr) {
    GameObject* part = parent.GetScene()->CreateObject(name, parent.transform);
    part->AddComponent<engine::UIRect>()->Place(anchor, position, size);
    if (picture) part->AddComponent<engine::Image>()->sprite = picture;
    return part;
}

engine::Text* Caption(GameObject& on, const char* text, float size) {
    auto* label = on.AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = Color::White();
    label->shadowColor = Color::Black().WithAlpha(0.35f);
    label->shadowDistance = 3;
    label->raycastTarget = false;
    return label;
}

void NoTouch(GameObject* part) {
    part->GetComponent<engine::Image>()->raycastTarget = false;
}

}  // namespace

std::vector<HiringDialogBuilder::Slot> HiringDialogBuilder::Build(GameObject& dialog, UIManager& ui,
                                                                  int slots) {
    if (engine::Transform* title = dialog.transform->Find("Title"))
        if (auto* text = title->gameObject->GetComponent<engine::Text>())
            text->text = HiringTexts::title.en;
    // A panel drawn as tall as the dialog, so the title band lies under the title.
    if (engine::Transform* frame = dialog.transform->Find("Frame"))
        if (auto* picture = frame->gameObject->GetComponent<engine::Image>())
            picture->sprite = "hire_dialog";
    const float firstY = (kWellTop + kWellBottom) / 2 - kCardStep * (slots - 1) / 2;
    for (int i = 0; i < slots; ++i) {
        GameObject* card = Part(dialog, ("Slot" + std::to_string(i)).c_str(), {0.5f, 1},
                                {0, -(firstY + kCardStep * i)}, kCardSize, "hire_card");
        NoTouch(card);
        GameObject* picture = Part(*card, "Waiter", {0, 0.5f}, {150, 0}, {220, 220},
                                   ui.waiter.empty() ? "" : ui.waiter[0].c_str());
        NoTouch(picture);
        ui.waiterImg.push_back(picture->GetComponent<engine::Image>());

        GameObject* hire = Part(*card, "Hire", {1, 0.5f}, {-190, 0}, {330, 110}, "gold_frame");
        hire->AddComponent<engine::Button>();
        NoTouch(Part(*hire, "Coin", {0, 0.5f}, {58, 4}, {96, 96}, "coin"));
        GameObject* price = Part(*hire, "Text", {0.5f, 0.5f}, {40, 2}, {220, 90});
        ui.waiterText.push_back(Caption(*price, "", 56));

        GameObject* hired = Part(*card, "Hired", {1, 0.5f}, {-190, 0}, {330, 110}, "hired_badge");
        NoTouch(hired);
        Caption(*Part(*hired, "Text", {0.5f, 0.5f}, {36, 2}, {230, 90}), HiringTexts::hired.en, 52);
        hired->SetActive(false);
    }
    return Slots(dialog);
}

std::vector<HiringDialogBuilder::Slot> HiringDialogBuilder::Slots(GameObject& dialog) {
    std::vector<Slot> out;
    for (int i = 0;; ++i) {
        engine::Transform* card = dialog.transform->Find("Slot" + std::to_string(i));
        if (!card) return out;
        engine::Transform* hire = card->Find("Hire");
        engine::Transform* hired = card->Find("Hired");
        out.push_back({hire ? hire->gameObject : nullptr, hired ? hired->gameObject : nullptr});
    }
}
