/*
 * Lays out the offer and result dialogs of the blind box and wires their buttons. Parts looked up
 * in the given roots, such as the frame, title and close button, are skipped when absent;
 * captions, amounts and action buttons are added as nodes. The press handlers look up their
 * manager when pressed, not when built, so a manager may appear later, and a press without one
 * does nothing.
 */
#include "game/presentation/BlindBoxDialogBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/ads/AdButton.h"
#include "game/engagement/BlindBoxManager.h"
#include "game/engagement/CameraManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/OncePerOpening.h"
#include "game/presentation/UiNodes.h"

using engine::GameObject;
using engine::Vector2;
using UiNodes::Backdrop;
using UiNodes::Label;
using UiNodes::Node;
using UiNodes::Picture;
using UiNodes::Shadowed;
using UiNodes::Translated;

namespace {

// Both dialogs take the panel art's shape.
constexpr Vector2 kDialogSize{900, 1000};

void Resize(GameObject& root, Vector2 size) {
    if (auto* rect = root.GetComponent<engine::UIRect>()) rect->SetSizeDelta(size);
    // The panel art drawn as tall as the dialog, its title band under the title.
    if (engine::Transform* frame = root.transform->Find("Frame")) {
        if (auto* rect = frame->gameObject->GetComponent<engine::UIRect>())
            rect->SetSizeDelta(size);
        if (auto* picture = frame->gameObject->GetComponent<engine::Image>())
            picture->sprite = "boost_dialog";
    }
    // The title moves down by 8.5 percent of the height, which is 85 for a dialog 1000 tall.
    if (engine::Transform* title = root.transform->Find("Title"))
        if (auto* rect = title->gameObject->GetComponent<engine::UIRect>())
            rect->SetAnchoredPosition({0, -size.y * 0.085f});
}

// Gives null both when the node is absent and when it carries no button.
engine::Button* CloseOf(GameObject& root) {
    engine::Transform* close = root.transform->Find("Close");
    return close ? close->gameObject->GetComponent<engine::Button>() : nullptr;
}

void BuildOffer(GameObject& offer) {
    Resize(offer, kDialogSize);
    if (engine::Transform* box = offer.transform->Find("Box"))
        if (auto* rect = box->gameObject->GetComponent<engine::UIRect>())
            rect->Place({0.5f, 0.5f}, {0, 80}, {360, 360});
    GameObject* message = Node(&offer, "Message", {0.5f, 0.5f}, {0, -175}, {760, 110});
    // Measured from their centres, the caption spans -320 to 100 and the amount's node 120 to 380,
    // which leaves a gap of 20 inside the 760-wide message. Changing one width means moving its
    // neighbour too.
    Translated(Node(message, "Caption", {0.5f, 0.5f}, {-110, 0}, {420, 90}), "blindBox.offer", 50,
               UiNodes::kDarkLabel, engine::TextAnchor::MiddleRight);
    GameObject* content = Node(message, "Content", {0.5f, 0.5f}, {250, 0}, {260, 100});
    Backdrop(Node(content, "Coin", {0, 0.5f}, {40, 0}, {80, 80}), "coin");
    // Created empty, since no price is known while the dialog is being built.
    Label(Node(content, "Money", {0.5f, 0.5f}, {40, 0}, {180, 90}), "", 56, UiNodes::kDarkLabel,
          engine::TextAnchor::MiddleLeft);

    GameObject* yes = Node(&offer, "Yes", {0.5f, 0}, {0, 140}, {420, 130});
    Picture(yes, "button_orange");
    // Pays once per opening of the offer: a second tap while it shrinks charges nothing.
    OncePerOpening::Attach(*yes, [] {
        if (BlindBoxManager* boxes = BlindBoxManager::Instance()) boxes->PressOpen();
    });
    Backdrop(Node(yes, "Coin", {0, 0.5f}, {80, 4}, {96, 96}), "coin");
    Shadowed(
        Label(Node(yes, "Text", {0.5f, 0.5f}, {40, 2}, {260, 100}), "", 60, UiNodes::kLightLabel));

    // The way out for a player who cannot or will not pay: the view comes back.
    if (engine::Button* close = CloseOf(offer)) {
        // Whatever the close button did before is dropped, so a press only clicks and asks for the
        // camera change.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([] {
            AudioManager::TryPlaySound("Click");
            if (CameraManager* cameras = CameraManager::Instance()) cameras->HideBlindBoxCamera();
        });
    }
}

// Builds one row, caption and amount sharing the same y. The amount keeps the plain name and the
// caption gets a suffix, so "Money" and "MoneyCaption" can be looked up separately.
void Amount(GameObject* content, const char* name, const char* captionKey, float y) {
    Translated(Node(content, std::string(name) + "Caption", {0.5f, 0.5f}, {-150, y}, {380, 80}),
               captionKey, 46, UiNodes::kDarkLabel, engine::TextAnchor::MiddleRight);
    Label(Node(content, name, {0.5f, 0.5f}, {180, y}, {260, 90}), "", 60, UiNodes::kDarkLabel,
          engine::TextAnchor::MiddleLeft);
}

void BuildResult(GameObject& result) {
    Resize(result, kDialogSize);
    if (engine::Transform* prize = result.transform->Find("Prize")) {
        if (auto* rect = prize->gameObject->GetComponent<engine::UIRect>())
            rect->Place({0.5f, 0.5f}, {0, 130}, {280, 280});
        if (auto* picture = prize->gameObject->GetComponent<engine::Image>())
            picture->sprite = "prize_coins";
    }
    GameObject* message = Node(&result, "MessageContent", {0.5f, 0.5f}, {0, -145}, {760, 200});
    GameObject* content = Node(message, "Content", {0.5f, 0.5f}, {0, 0}, {760, 200});
    // The rows sit 45 above and below the centre, 90 apart, which is exactly the height of an
    // amount label, so they touch without overlapping.
    Amount(content, "Money", "blindBox.paid", 45);
    Amount(content, "AddMoney", "blindBox.won", -45);

    // Centred 200 to either side and 360 wide, the two buttons leave a gap of 40 between them.
    GameObject* take = Node(&result, "NoThanks", {0.5f, 0}, {-200, 140}, {360, 130});
    Picture(take, "button_blue");
    // Limited to one press per opening, so a second tap cannot take the same prize again.
    OncePerOpening::Attach(*take, [] {
        if (BlindBoxManager* boxes = BlindBoxManager::Instance()) boxes->PressTakePrize();
    });
    Shadowed(Translated(Node(take, "Text", {0.5f, 0.5f}, {0, 4}, {330, 90}), "blindBox.take", 46,
                        UiNodes::kLightLabel));

    GameObject* again = Node(&result, "Yes", {0.5f, 0}, {200, 140}, {360, 130});
    Picture(again, "button_green");
    Shadowed(Translated(Node(again, "Text", {0.5f, 0.5f}, {0, 4}, {330, 90}), "blindBox.again", 46,
                        UiNodes::kLightLabel));
    // The second draw is handed to AdButton as its action, so the manager hears of it when
    // AdButton runs that action, not straight from the tap.
    AdButton::Attach(*again, AdType::BlindBox, [] {
        if (BlindBoxManager* boxes = BlindBoxManager::Instance()) boxes->PressDrawAgain();
    });
    AdButton::AddCover(*again);

    // The prize is taken with "NoThanks"; closing the dialog otherwise would leave the view on
    // the box and the prize unpaid.
    if (engine::Transform* close = result.transform->Find("Close"))
        close->gameObject->SetActive(false);
}

}  // namespace

void BlindBoxDialogBuilder::Build(GameObject& offer, GameObject& result) {
    BuildOffer(offer);
    BuildResult(result);
}
