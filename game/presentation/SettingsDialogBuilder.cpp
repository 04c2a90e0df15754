/*
 * Builds the settings button, the fly-out and the language dialog under the HUD canvas and stores
 * what SettingManager needs in it, while the buttons call its handlers. Build finds or makes the
 * canvas and the manager, then adds the three parts in that order, and sibling order decides what
 * covers what. The sprite name arrays are filled before the pictures that read them. The fly-out
 * and the dialog are switched off once they are complete.
 */
#include "game/presentation/SettingsDialogBuilder.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/presentation/HudBuilder.h"
#include "game/presentation/SettingManager.h"
#include "game/presentation/UiNodes.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using UiNodes::ButtonOn;
using UiNodes::kDarkLabel;
using UiNodes::kLightLabel;
using UiNodes::Node;
using UiNodes::Picture;
using UiNodes::Translated;

namespace {

constexpr float kMemberSize = 170;
// Where the continue button waits, low in the frame, before it slides up.
constexpr float kContinueStartY = -300;

// A fly-out member: a round picture button with its name under it, hidden behind the continue
// button until the fly-out brings it out.
GameObject* Member(GameObject* set, const char* name, const std::string& sprite,
                   const std::string& key, std::function<void()> onClick) {
    GameObject* member =
        Node(set, name, {0.5f, 0.5f}, {0, SettingManager::kContinueY}, {kMemberSize, kMemberSize});
    Picture(member, sprite);
    ButtonOn(member, std::move(onClick));
    Translated(Node(member, "Text", {0.5f, 0}, {0, -42}, {300, 64}), key, 46, kDarkLabel);
    member->SetActive(false);
    return member;
}

// The frame picture keeps its proportions (512 x 400, the top fifth its title band): the frames
// below have them, so each title sits in its band.
void BuildSet(GameObject* hud, SettingManager* settings) {
    GameObject* set = Node(hud, "Set", {0.5f, 0.5f}, {0, 0}, {1024, 820});
    // At 1024 x 800 and raised by 10, the frame has its top at 410 and its title band from there
    // down to 250, so the title at 334 stands near the band's middle.
    Picture(Node(set, "Frame", {0.5f, 0.5f}, {0, 10}, {1024, 800}), "dialog_frame");
    Translated(Node(set, "Title", {0.5f, 0.5f}, {0, 334}, {700, 90}), "settings.title", 60,
               kLightLabel);
    settings->setSp = {"sound_on",  "sound_off",    "music_on",
                       "music_off", "vibration_on", "vibration_off"};
    // The order matters twice: members fly out in it, and each slot flies to the same slot of
    // kMemberTargets, so "Sound" goes to (-334, 59) and "Language" to (334, 59).
    settings->setMember = {
        Member(set, "Sound", settings->setSp[0], "settings.sound",
               [settings] { settings->Sound(); }),
        Member(set, "Music", settings->setSp[2], "settings.music",
               [settings] { settings->Music(); }),
        Member(set, "Vibration", settings->setSp[4], "settings.vibration",
               [settings] { settings->Vibrations(); }),
        Member(set, "Language", "language_globe", "settings.language",
               [settings] { settings->Languages(); }),
    };
    // setImg has the same order as the first three members; the fourth, "Language", is no switch
    // and needs no picture change.
    for (size_t i = 0; i < 3; ++i)
        settings->setImg[i] = settings->setMember[i]->GetComponent<engine::Image>();

    // Last, so the members start out hidden behind it.
    GameObject* button = Node(set, "ContinueBtn", {0.5f, 0.5f}, {0, kContinueStartY}, {380, 130});
    Picture(button, "button_green");
    ButtonOn(button, [settings] { settings->Set(); });
    Translated(Node(button, "Text", {0.5f, 0.5f}, {0, 4}, {340, 90}), "settings.continue", 52,
               kLightLabel);
    // SettingManager::Start gives up without continueBtn, so this has to be set before Start runs.
    settings->continueBtn = button->transform;
    settings->set = set;
    set->SetActive(false);
}

void BuildSelectLanguage(GameObject* hud, SettingManager* settings) {
    GameObject* dialog = Node(hud, "SelectLanguage", {0.5f, 0.5f}, {0, 40}, {900, 703});
    Picture(Node(dialog, "Frame", {0.5f, 0.5f}, {0, 0}, {900, 703}), "dialog_frame");
    Translated(Node(dialog, "Title", {0.5f, 1}, {0, -67}, {700, 90}), "language.title", 56,
               kLightLabel);
    settings->countryIconSp = {"language_option_off", "language_option_on"};
    const std::array<const char*, 3> names{"Cn", "En", "Tw"};  // by Language
    const std::array<const char*, 3> keys{"language.cn", "language.en", "language.tw"};
    for (size_t i = 0; i < names.size(); ++i) {
        // The options sit at 110, -8 and -126; with a height of 104 that leaves 14 units between
        // them.
        float y = 110 - 118.f * static_cast<float>(i);
        // LanguageSwitch compares this object's name with "Cn", "En" and "Tw", so renaming an
        // option here alone would make its press choose nothing.
        GameObject* option = Node(dialog, names[i], {0.5f, 0.5f}, {0, y}, {720, 104});
        Picture(option, "", Color::Hex(0xFFF3DC));
        ButtonOn(option, [settings] { settings->LanguageSwitch(); });
        engine::Image* icon =
            Picture(Node(option, "Icon", {0, 0.5f}, {80, 0}, {96, 96}), settings->countryIconSp[0]);
        // The icon, like the tick below, lets presses through to the option, which is the object
        // LanguageSwitch has to find selected.
        icon->raycastTarget = false;
        settings->countryIcon[i] = icon;
        Translated(Node(option, "Name", {0.5f, 0.5f}, {20, 0}, {380, 90}), keys[i], 50, kDarkLabel);
        GameObject* tick = Node(option, "Hook", {1, 0.5f}, {-80, 0}, {88, 88});
        Picture(tick, "checkmark")->raycastTarget = false;
        tick->SetActive(false);
        settings->hook[i] = tick;
    }
    GameObject* ok = Node(dialog, "Ok", {0.5f, 0}, {0, 90}, {300, 110});
    Picture(ok, "button_green");
    ButtonOn(ok, [settings] { settings->Languages(); });
    Translated(Node(ok, "Text", {0.5f, 0.5f}, {0, 4}, {280, 90}), "common.ok", 52, kLightLabel);
    settings->selectLanguage = dialog;
    dialog->SetActive(false);
}

}  // namespace

SettingManager* SettingsDialogBuilder::Build(engine::Scene& scene) {
    scene.BeginCreation();
    GameObject* hud = scene.Find(HudBuilder::kCanvas);
    if (!hud) hud = scene.CreateObject(HudBuilder::kCanvas);
    // A manager already on the canvas is kept and filled rather than doubled.
    SettingManager* settings = hud->GetComponent<SettingManager>();
    if (!settings) settings = hud->AddComponent<SettingManager>();

    // The button sits under the dimming panel, like the other HUD buttons.
    GameObject* button = Node(hud, "SetBtn", {1, 1}, {-110, -110}, {150, 150});
    Picture(button, "settings_gear");
    ButtonOn(button, [settings] { settings->Set(); });
    // Taking the panel's index pushes the panel one place later: with the panel at 3, the button
    // becomes 3 and the panel 4, so the panel draws over it. Without a "Panel" the button stays
    // where it was added.
    if (engine::Transform* panel = hud->transform->Find("Panel"))
        button->transform->SetSiblingIndex(panel->GetSiblingIndex());

    // Both come after the panel and so draw over it, the language dialog over the fly-out.
    BuildSet(hud, settings);
    BuildSelectLanguage(hud, settings);
    // Rewarded coins still fly over everything.
    if (engine::Transform* coins = hud->transform->Find("CoinAnimParent"))
        coins->SetAsLastSibling();
    scene.EndCreation();
    return settings;
}
