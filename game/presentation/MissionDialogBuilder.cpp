/*
 * Fills the mission dialog with its four rows and gives each row's MissionManager pointers to the
 * objects it changes later. Build makes the column and calls Row for numbers 1 to 4, which leaves
 * every row at the same spot. PlaceRows then works out the positions from sibling order alone, so
 * it can run again after rows have been reordered. The two buttons of a row call back into that
 * row's MissionManager.
 */
#include "game/presentation/MissionDialogBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/ads/AdButton.h"
#include "game/engagement/MissionManager.h"
#include "game/presentation/OncePerOpening.h"
#include "game/presentation/UiNodes.h"

using engine::GameObject;
using engine::Vector2;
using UiNodes::Backdrop;
using UiNodes::Node;
using UiNodes::Shadowed;

namespace {

// In the dialog's units (940 x 1180, the title band on top).
constexpr Vector2 kRowSize{840, 200};
constexpr float kRowStep = 214;
constexpr float kListTop = 230;
constexpr Vector2 kButtonSize{210, 96};

// The mission pictures by mission index.
constexpr const char* kIcons[4] = {"lock", "need_pill", "blind_box", "event_hourglass"};

// Skip and Get both come from here with the same anchor and offset, so they lie exactly on one
// another and only one should be active at a time.
GameObject* RowButton(GameObject* row, const std::string& name, const std::string& picture,
                      const std::string& key) {
    GameObject* button = Node(row, name, {1, 0.5f}, {-130, -34}, kButtonSize);
    UiNodes::Picture(button, picture);
    Shadowed(UiNodes::Translated(Node(button, "Text", {0.5f, 0.5f}, {0, 3}, {190, 80}), key, 40,
                                 UiNodes::kLightLabel));
    return button;
}

void Row(GameObject* list, int number) {
    GameObject* row = Node(list, std::to_string(number), {0.5f, 1}, {0, 0}, kRowSize);
    Backdrop(row, "mission_row");
    MissionManager* mission = row->AddComponent<MissionManager>();
    // Names count from 1 and indexes from 0: row "3" gets index 2 and the picture kIcons[2],
    // "blind_box".
    mission->index = number - 1;

    Backdrop(Node(row, "Icon", {0, 0.5f}, {100, 0}, {130, 130}), kIcons[number - 1]);
    mission->taskText = UiNodes::Label(Node(row, "Task", {0, 1}, {395, -64}, {410, 100}), "", 36,
                                       UiNodes::kDarkLabel, engine::TextAnchor::MiddleLeft);

    GameObject* bar = Node(row, "Bar", {0, 0}, {335, 50}, {290, 32});
    UiNodes::Picture(bar, "", engine::Color::Hex(0xEADBC4))->raycastTarget = false;
    GameObject* fill = UiNodes::FullNode(bar, "Fill");
    engine::Image* fillImage = UiNodes::Picture(fill, "", engine::Color::Hex(0x5CD65C));
    fillImage->raycastTarget = false;
    // The fill spans the whole bar and fillAmount decides how much of it is drawn, from 0 to 1:
    // 0.5 shows 145 of the 290 units.
    fillImage->type = engine::ImageType::Filled;
    fillImage->fillMethod = engine::FillMethod::Horizontal;
    fillImage->fillAmount = 0;
    mission->progressImg = fillImage;
    mission->progress = UiNodes::Label(Node(row, "Progress", {0, 0}, {538, 50}, {100, 50}), "0/0",
                                       34, UiNodes::kDarkLabel);

    GameObject* reward = Node(row, "Reward", {1, 1}, {-115, -50}, {210, 70});
    Backdrop(Node(reward, "Coin", {0, 0.5f}, {32, 0}, {60, 60}), "coin");
    mission->rewardNum = UiNodes::Label(Node(reward, "Text", {0.5f, 0.5f}, {30, 0}, {150, 60}), "",
                                        40, UiNodes::kDarkLabel);

    GameObject* skip = RowButton(row, "Skip", "button_orange", "missions.skip");
    AdButton::AddCover(*skip);
    AdButton::Attach(*skip, AdType::Skip, [mission] { mission->Skip(); });
    mission->skip = skip;
    GameObject* get = RowButton(row, "Get", "button_green", "missions.claim");
    OncePerOpening::Attach(*get, [mission] { mission->GetCoin(); });
    get->SetActive(false);
    mission->get = get;

    // Made last so that it draws over the row's other children and gets presses before them.
    GameObject* mask = UiNodes::FullNode(row, "Mask");
    UiNodes::Picture(mask, "mission_claimed");  // takes the presses on a claimed row
    Shadowed(UiNodes::Translated(Node(mask, "Text", {1, 0.5f}, {-97, -32}, {170, 76}),
                                 "missions.claimed", 40, UiNodes::kLightLabel));
    mask->SetActive(false);
    mission->mask = mask;
}

}  // namespace

void MissionDialogBuilder::Build(GameObject& dialog) {
    UiNodes::UseTallPanel(dialog);
    // The position is the column's centre: 230 + 2 * 214 = 658 below the dialog's top, which with
    // a height of 856 puts its upper edge at 230.
    GameObject* list = Node(&dialog, "List", {0.5f, 1}, {0, -(kListTop + 2 * kRowStep)},
                            {kRowSize.x, 4 * kRowStep});
    for (int number = 1; number <= 4; ++number) Row(list, number);
    PlaceRows(list->transform);
}

void MissionDialogBuilder::PlaceRows(engine::Transform* list) {
    if (!list) return;
    int i = 0;
    // A child without a UIRect is passed over and uses up no slot, since i grows only when a row
    // is placed. Four rows get their centres at -100, -314, -528 and -742, which leaves 14 units
    // between them.
    for (engine::Transform* row : list->Children())
        if (auto* rect = row->gameObject->GetComponent<engine::UIRect>())
            rect->SetAnchoredPosition({0, -(kRowSize.y / 2 + kRowStep * static_cast<float>(i++))});
}
