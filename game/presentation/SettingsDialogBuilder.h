#pragma once

namespace engine {
class Scene;
}
class SettingManager;

// Adds the settings to the HUD ("HUD", which HudBuilder made) and fills SettingManager's scene
// data:
//
//   HUD/SetBtn                    the settings button, top right, under the dimming panel
//   HUD/Set                       the fly-out, hidden: "Frame", "Title", "ContinueBtn" and the
//                                 members "Sound", "Music", "Vibration", "Language", each with
//                                 its picture and a "Text" label
//   HUD/SelectLanguage            the language dialog, hidden: "Frame", "Title", the options
//                                 "Cn", "En", "Tw" (each "Icon", "Name", "Hook") and "Ok"
namespace SettingsDialogBuilder {
SettingManager* Build(engine::Scene& scene);
}
