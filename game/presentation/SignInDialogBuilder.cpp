/*
 * Builds the sign-in dialog's hint, cards and two reward buttons and hands the cards and the
 * buttons' group to a new SignInManager. The manager goes on owner while the visible parts go
 * under dialog, and the buttons call back into it, so it must live as long as they can be pressed.
 * Cards start face down, and the buttons start locked by their group.
 */
#include "game/presentation/SignInDialogBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdButton.h"
#include "game/engagement/SignInManager.h"
#include "game/presentation/OncePerOpening.h"
#include "game/presentation/UiNodes.h"

using engine::GameObject;
using engine::Vector2;
using UiNodes::Backdrop;
using UiNodes::Node;
using UiNodes::Shadowed;

namespace {

// In the dialog's units (940 x 1180, the title band on top).
constexpr Vector2 kCardSize{250, 350};
constexpr float kCardStep = 285;
constexpr Vector2 kButtonSize{340, 130};

GameObject* Card(GameObject* cards, int number) {
    // Card 2 is the centre: cards 1, 2 and 3 stand at -285, 0 and 285, with 35 units between them.
    GameObject* card = Node(cards, "Card" + std::to_string(number), {0.5f, 0.5f},
                            {kCardStep * (number - 2), 0}, kCardSize);
    UiNodes::Picture(card, SignInDialogBuilder::kCardBack);
    UiNodes::ButtonOn(card);
    GameObject* face = Node(card, "GameObject", {0.5f, 0.5f}, {0, 0}, kCardSize);
    Backdrop(Node(face, "Coin", {0.5f, 0.5f}, {0, 40}, {150, 150}), "coin");
    Shadowed(UiNodes::Label(Node(face, "CoinText", {0.5f, 0.5f}, {0, -90}, {230, 90}), "", 64,
                            UiNodes::kLightLabel));
    // The face starts hidden, so the card shows its back until the face is switched on.
    face->SetActive(false);
    return card;
}

GameObject* LabelledButton(GameObject* parent, const std::string& name, float x,
                           const std::string& picture, const std::string& key) {
    GameObject* button = Node(parent, name, {0.5f, 0.5f}, {x, 0}, kButtonSize);
    UiNodes::Picture(button, picture);
    Shadowed(UiNodes::Translated(Node(button, "Text", {0.5f, 0.5f}, {0, 4}, {300, 100}), key, 52,
                                 UiNodes::kLightLabel));
    return button;
}

}  // namespace

SignInManager* SignInDialogBuilder::Build(GameObject& dialog, GameObject& owner) {
    SignInManager* sign = owner.AddComponent<SignInManager>();
    sign->cardUnknown = kCardFace;
    UiNodes::UseTallPanel(dialog);

    UiNodes::Translated(Node(&dialog, "Hint", {0.5f, 1}, {0, -290}, {820, 80}), "signIn.hint", 50,
                        UiNodes::kDarkLabel);
    GameObject* cards = Node(&dialog, "Cards", {0.5f, 0.5f}, {0, -10}, {880, 400});
    // Cards are appended in number order, so signBtn[0] is "Card1".
    for (int i = 1; i <= kCards; ++i) sign->signBtn.push_back(Card(cards, i));

    GameObject* content = Node(&dialog, "Content", {0.5f, 0}, {0, 230}, {860, 150});
    // This one flag on the group keeps both buttons below from reacting until it is turned on.
    content->AddComponent<engine::CanvasGroup>()->interactable = false;
    sign->content = content->transform;
    GameObject* receive =
        LabelledButton(content, "Receive", -200, "button_green", "signIn.receive");
    // This button calls ReceiveReward at most once per arming; the doubled reward goes through
    // AdButton instead.
    OncePerOpening::Attach(*receive, [sign] { sign->ReceiveReward(); });
    GameObject* twice = LabelledButton(content, "Double", 200, "button_orange", "signIn.double");
    AdButton::AddCover(*twice);
    AdButton::Attach(*twice, AdType::Sign, [sign] { sign->ReceiveRewardDouble(); });
    return sign;
}
