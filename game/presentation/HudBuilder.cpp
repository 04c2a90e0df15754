/*
 * Assembles the HUD canvas within one creation block and stores its nodes in UIManager as it goes.
 * Creation order is also stacking order: counter and mission button first, then the dimming panel,
 * the dialogs and finally the source of the flying coins. Each dialog root comes from the same
 * helper and gets its close handler separately, after which the feature builders fill in the
 * content.
 */
#include "game/presentation/HudBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/HiringDialogBuilder.h"
#include "game/presentation/MissionDialogBuilder.h"
#include "game/presentation/SaveNoticeBuilder.h"
#include "game/presentation/SignInDialogBuilder.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/UiNodes.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Transform;
using engine::UIRect;
using engine::Vector2;
using UiNodes::kDarkLabel;
using UiNodes::kLightLabel;
using UiNodes::Label;
using UiNodes::Node;
using UiNodes::Picture;

namespace {

// Shared by the close handlers, which play it before they start closing.
void Click() {
    AudioManager::TryPlaySound("Click");
}

// A dialog root: hidden, closed to scale 0, with a frame, a title (a translation key) and a close
// button.
GameObject* Dialog(GameObject* canvas, const std::string& name, const std::string& titleKey,
                   Vector2 size) {
    // Frame and root have the same size, so the offsets of title and close button can be measured
    // from the root's edges.
    GameObject* root = Node(canvas, name, {0.5f, 0.5f}, {0, 0}, size);
    Picture(Node(root, "Frame", {0.5f, 0.5f}, {0, 0}, size), "dialog_frame");
    // The title's offset is a share of the height, so it stays in the frame's band at any size:
    // about 100 for a height of 1180, 68 for 800.
    UiNodes::Translated(Node(root, "Title", {0.5f, 1}, {0, -size.y * 0.085f}, {size.x - 160, 90}),
                        titleKey, 60, kLightLabel);
    GameObject* close = Node(root, "Close", {1, 1}, {-20, -20}, {110, 110});
    Picture(close, "close_button");
    close->AddComponent<engine::Button>();
    root->transform->SetLocalScale(engine::Vector3::Zero());
    root->SetActive(false);
    return root;
}

// Expects a root made by Dialog, which gives it the "Close" child and the Button that are used
// here unchecked.
void OnClick(GameObject* dialog, std::function<void()> handler) {
    dialog->transform->Find("Close")
        ->gameObject->GetComponent<engine::Button>()
        ->onClick.AddListener(std::move(handler));
}

}  // namespace

engine::Template HudBuilder::CoinIconTemplate() {
    return engine::Template(UIManager::kCoinIconPool, [](GameObject& root) {
        root.AddComponent<UIRect>()->Place({0.5f, 0.5f}, {0, 0}, {84, 84});
        // A coin in flight must not catch presses meant for the buttons it passes over.
        Picture(&root, "coin")->raycastTarget = false;
    });
}

UIManager* HudBuilder::Build(engine::Scene& scene, const engine::Template* coinIcon,
                             int hireSlots) {
    // Everything up to EndCreation belongs to one creation block, so UIManager's fields are filled
    // before that block ends.
    scene.BeginCreation();
    // An existing canvas is taken over, and its Canvas and UIManager components are added only if
    // absent. The settings below are applied in either case.
    GameObject* canvasObject = scene.Find(kCanvas);
    if (!canvasObject) canvasObject = scene.CreateObject(kCanvas);
    engine::Canvas* canvas = canvasObject->GetComponent<engine::Canvas>();
    if (!canvas) canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    canvas->landscapeReference = kLandscapeReference;
    UIManager* ui = canvasObject->GetComponent<UIManager>();
    if (!ui) ui = canvasObject->AddComponent<UIManager>();

    // The gold counter, top centre.
    GameObject* gold = Node(canvasObject, "Gold", {0.5f, 1}, {0, -110}, {420, 126});
    // The counter is for display only, so its plate and coin let presses through.
    Picture(gold, "gold_frame")->raycastTarget = false;
    GameObject* coin = Node(gold, "CoinIcon", {0, 0.5f}, {56, 4}, {120, 120});
    Picture(coin, "coin")->raycastTarget = false;
    ui->coinIcon = coin->transform;
    ui->coinText =
        Label(Node(gold, "Text", {0.5f, 0.5f}, {44, 0}, {280, 100}), "0", 64, kLightLabel);

    // The mission button with its marker, on the left under the counter.
    GameObject* missionBtn = Node(canvasObject, "MissionBtn", {0, 1}, {110, -300}, {150, 150});
    Picture(missionBtn, "mission_list");
    missionBtn->AddComponent<engine::Button>();
    GameObject* taskPoint = Node(missionBtn, "TaskPoint", {1, 1}, {-18, -18}, {56, 56});
    // The marker overlaps the button's corner; without this it would take presses there from the
    // button.
    Picture(taskPoint, "task_point")->raycastTarget = false;
    taskPoint->SetActive(false);
    ui->taskPoint = taskPoint;

    // The dimming panel over the whole screen; it also keeps presses off the HUD below it.
    GameObject* panel = scene.CreateObject("Panel", canvasObject->transform);
    // Stretched rather than sized, so it covers the canvas in any window shape. Being created
    // before the dialogs, it dims what came earlier and leaves their buttons reachable.
    panel->AddComponent<UIRect>()->Stretch();
    ui->panel = Picture(panel, "", Color::Black().WithAlpha(0));
    panel->SetActive(false);

    const Vector2 dialogSize{940, 1180};
    GameObject* sign = Dialog(canvasObject, "Sign", "hud.sign.title", dialogSize);
    GameObject* mission = Dialog(canvasObject, "Mission", "hud.mission.title", dialogSize);
    GameObject* desk = Dialog(canvasObject, "ServiceDesk", "hud.serviceDesk.title", dialogSize);
    GameObject* box = Dialog(canvasObject, "BlindBox", "hud.blindBox.title", {900, 1000});
    GameObject* result =
        Dialog(canvasObject, "BlindBoxResult", "hud.blindBoxResult.title", {800, 800});
    ui->sign = sign->transform;
    ui->mission = mission->transform;
    ui->serviceDesk = desk->transform;
    ui->blindBox = box->transform;
    ui->blindBoxResult = result->transform;
    // The handlers keep a plain pointer to UIManager, which sits on the canvas object above these
    // buttons.
    OnClick(sign, [ui] {
        Click();
        ui->CloseDialog(ui->signCloseTween);
    });
    OnClick(mission, [ui] {
        Click();
        ui->CloseDialog(ui->missionCloseTween);
    });
    OnClick(desk, [ui] {
        Click();
        ui->CloseDialog(ui->serviceDeskCloseTween);
    });
    // The two blind-box dialogs close through their own Hide methods, not by a close tween passed
    // from here.
    OnClick(box, [ui] {
        Click();
        ui->HideBlindBoxDialog();
    });
    OnClick(result, [ui] {
        Click();
        ui->HideBlindBoxResultDialog();
    });

    // The hiring dialog's slots: a waiter picture and a hire button with its price.
    ui->waiter = {"waiter_hospital", "waiter_bathe"};
    // Needs the waiter list set just above, since each new card takes its first picture from it.
    HiringDialogBuilder::Build(*desk, *ui, hireSlots);
    SignInDialogBuilder::Build(*sign, *canvasObject);
    MissionDialogBuilder::Build(*mission);
    Picture(Node(box, "Box", {0.5f, 0.5f}, {0, 40}, {420, 420}), "blind_box");
    Picture(Node(result, "Prize", {0.5f, 0.5f}, {0, 0}, {300, 300}), "coin");

    SaveNoticeBuilder::Build(canvasObject);

    // Coins fly over the dialogs that pay them.
    Node(canvasObject, "CoinAnimParent", {0.5f, 0.5f}, {0, 0}, {10, 10});
    ui->coinAnimParent = canvasObject->transform->Find("CoinAnimParent");
    // Only the pointer is kept, so the caller's template has to stay alive while coins can still
    // be spawned.
    ui->coinIconPrefab = coinIcon;
    scene.EndCreation();
    return ui;
}
