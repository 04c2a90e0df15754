/*
 * Lays out the random events' nodes on the HUD and stores pointers to them in a new EventManager,
 * which is then returned. The order of creation matters: the column and badges are moved below the
 * dimming panel, while the window is made afterwards and stays above it. Badges and window start
 * hidden.
 */
#include "game/presentation/EventPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/ads/AdButton.h"
#include "game/engagement/EventBtn.h"
#include "game/engagement/EventManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UiNodes.h"

using engine::GameObject;
using engine::Vector2;
using UiNodes::Backdrop;
using UiNodes::Label;
using UiNodes::Node;
using UiNodes::Picture;
using UiNodes::Shadowed;

namespace {

constexpr Vector2 kButtonSize{170, 170};
constexpr Vector2 kWindowSize{900, 1000};  // the panel art's shape

// A running event's badge: its picture and its countdown on a plate.
GameObject* Badge(GameObject* hud, const char* name, const char* sprite, float x,
                  engine::Text*& label) {
    // Both badges hang from the top centre. At x -140 and 140 their centres are 280 apart, and
    // with a width of 250 that leaves a gap of 30.
    GameObject* badge = Node(hud, name, {0.5f, 1}, {x, -250}, {250, 96});
    Backdrop(badge, "gold_frame");
    Backdrop(Node(badge, "Icon", {0, 0.5f}, {48, 0}, {96, 96}), sprite);
    // The label is a reference parameter, so this writes straight into the manager's countdown
    // field.
    label = Shadowed(Label(Node(badge, "Text", {0.5f, 0.5f}, {34, 0}, {160, 80}), "00:00", 50,
                           UiNodes::kLightLabel));
    badge->SetActive(false);
    return badge;
}

}  // namespace

engine::Template EventPanelBuilder::ButtonTemplate() {
    return engine::Template(kButtonTemplate, [](GameObject& root) {
        root.AddComponent<engine::UIRect>()->Place({0.5f, 1}, {0, 0}, kButtonSize);
        Picture(&root, "");
        root.AddComponent<engine::Button>();
        root.AddComponent<EventBtn>();
    });
}

EventManager* EventPanelBuilder::Build(GameObject& hud, GameObject& managers,
                                       const engine::Template* buttonTemplate) {
    EventManager* events = managers.AddComponent<EventManager>();
    events->accelerateSprite = "event_hourglass";
    events->doubleSprite = "event_double_coins";
    events->getCoinSprite = "event_gold_bag";
    events->eventBtnPrefab = buttonTemplate;

    // The offers stand in a column under the settings gear, first offer on top.
    constexpr float kColumnHeight = 600;  // three buttons
    // The offset adds half the height so that the top edge stays 230 below the corner: the centre
    // lies at -530 and the column runs from -230 to -830. Three buttons of 170 take 510 of the
    // 600, leaving 90 for spacing.
    GameObject* column = Node(&hud, "EventBtnContent", {1, 1}, {-110, -230 - kColumnHeight / 2},
                              {kButtonSize.x, kColumnHeight});
    events->eventBtnContentTrans = column->transform;

    events->accelerateCountdownImg =
        Badge(&hud, "AccelerateBadge", "event_hourglass", -140, events->accelerateCountdownText);
    events->doubleCountdownImg =
        Badge(&hud, "DoubleBadge", "event_double_coins", 140, events->doubleCountdownText);

    // The offers and badges lie under the dimming panel, so an open dialog dims them too.
    if (engine::Transform* panel = hud.transform->Find("Panel")) {
        // Read once, before anything moves. Each insertion at this index pushes the panel and the
        // nodes placed earlier up by one, so the same number serves all three. With the panel at
        // 2, the double badge ends at 2, the accelerate badge at 3, the column at 4 and the panel
        // at 5.
        const int under = panel->GetSiblingIndex();
        column->transform->SetSiblingIndex(under);
        events->accelerateCountdownImg->transform->SetSiblingIndex(under);
        events->doubleCountdownImg->transform->SetSiblingIndex(under);
    }

    GameObject* window = Node(&hud, "EventWindow", {0.5f, 0.5f}, {0, 0}, kWindowSize);
    Picture(Node(window, "Frame", {0.5f, 0.5f}, {0, 0}, kWindowSize), "boost_dialog");
    // The title's height follows the window: 1000 x 0.085 puts it 85 below the top edge. Its width
    // of 720 keeps 90 free on either side.
    events->eventRewardTitleText = Label(
        Node(window, "Title", {0.5f, 1}, {0, -kWindowSize.y * 0.085f}, {kWindowSize.x - 180, 90}),
        "", 54, UiNodes::kLightLabel);
    events->eventImg = Backdrop(Node(window, "Img", {0.5f, 0.5f}, {0, 110}, {340, 340}), "");
    events->eventRewardText = Label(Node(window, "Reward", {0.5f, 0.5f}, {0, -150}, {720, 120}), "",
                                    52, UiNodes::kDarkLabel);

    GameObject* close = Node(window, "Close", {1, 1}, {-20, -20}, {110, 110});
    Picture(close, "close_button");
    // The lambda holds a plain pointer, so the manager has to outlive this button.
    UiNodes::ButtonOn(close, [events] { events->EventCloseBtnOnclick(); });

    GameObject* accept = Node(window, "Accept", {0.5f, 0}, {0, 140}, {420, 130});
    Picture(accept, "button_green");
    UiNodes::Translated(Node(accept, "Text", {0.5f, 0.5f}, {0, 4}, {380, 90}), "event.accept", 52,
                        UiNodes::kLightLabel);
    // The callback passed here only makes the sound; the event itself is identified by the AdType.
    AdButton::Attach(*accept, AdType::RandomEvent, [] { AudioManager::TryPlaySound("Click"); });
    AdButton::AddCover(*accept);

    window->transform->SetLocalScale(engine::Vector3::Zero());
    window->SetActive(false);
    events->eventWindow = window;
    return events;
}
