/*
 * Puts together the loading screen: pictures and translated texts under one canvas, a slider
 * serving as progress bar, and a Load component that is handed the slider and the percentage text.
 * All of it happens between BeginCreation and EndCreation, so nothing wakes before those
 * references are set.
 */
#include "game/scenes/build/LoadSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"
#include "game/presentation/FailWait.h"
#include "game/presentation/HudBuilder.h"
#include "game/presentation/Load.h"
#include "game/presentation/UiNodes.h"

using engine::Color;
using engine::GameObject;
using UiNodes::kDarkLabel;
using UiNodes::Label;
using UiNodes::Node;
using UiNodes::Picture;
using UiNodes::Translated;

namespace {
constexpr float kSpinnerHalfTurn = 0.6f;  // seconds
}  // namespace

void LoadSceneBuilder::Build(engine::Scene& scene) {
    scene.BeginCreation();
    GameObject* root = scene.CreateObject("LoadCanvas");
    engine::Canvas* canvas = root->AddComponent<engine::Canvas>();
    canvas->landscapeReference = HudBuilder::kLandscapeReference;

    // The pictures on this screen are decoration, so each one is taken out of pointer hit tests.
    Picture(UiNodes::FullNode(root, "Background"), "", Color::Hex(0xFFE9C7))->raycastTarget = false;
    Translated(Node(root, "Title", {0.5f, 0.5f}, {0, 430}, {1000, 150}), "load.title", 120,
               kDarkLabel);
    Picture(Node(root, "Mascot", {0.5f, 0.5f}, {0, 120}, {340, 340}), "waiter_hospital")
        ->raycastTarget = false;

    GameObject* spinner = Node(root, "Spinner", {0.5f, 0.5f}, {0, -160}, {130, 130});
    Picture(spinner, "loading_spinner")->raycastTarget = false;
    spinner->AddComponent<FailWait>()->speed = kSpinnerHalfTurn;

    GameObject* bar = Node(root, "Progress", {0.5f, 0.5f}, {0, -330}, {760, 56});
    Picture(bar, "", Color::Hex(0xE0C9A6))->raycastTarget = false;
    GameObject* fill = UiNodes::FullNode(bar, "Fill");
    Picture(fill, "", Color::Hex(0x5CC24A))->raycastTarget = false;
    auto* slider = bar->AddComponent<engine::Slider>();
    // The slider needs the UIRect of "Fill", so the fill node has to exist before this line.
    slider->fillRect = fill->GetComponent<engine::UIRect>();
    // The bar only reports progress; the player must not be able to drag it.
    slider->interactable = false;
    // Starts empty to agree with the "0%" written in the label below.
    slider->SetValue(0);
    engine::Text* percent =
        Label(Node(bar, "Text", {0.5f, 0.5f}, {0, 0}, {300, 56}), "0%", 44, Color::White());
    percent->shadowColor = kDarkLabel.WithAlpha(0.6f);
    percent->shadowDistance = 3;

    Translated(Node(root, "Hint", {0.5f, 0.5f}, {0, -430}, {800, 80}), "load.loading", 52,
               kDarkLabel);

    Load* load = root->AddComponent<Load>();
    // Load gets the bar and the label together, so both can show the same progress.
    load->progress = slider;
    load->text = percent;
    scene.EndCreation();
}
