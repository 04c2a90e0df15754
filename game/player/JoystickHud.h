#pragma once

namespace engine {
class Canvas;
class GameObject;
class Scene;
}  // namespace engine
class DragBgController;
class DragController;

// The HUD's joystick, laid out on the 1080 x 1920 reference screen: a screen-space canvas
// "JoystickCanvas" whose "TouchArea" covers the lower part of the screen, with the background
// "TouchArea/RemoteBg" and the knob "TouchArea/RemoteBg/Core". It also holds the two HUD pieces
// the keeper shows and hides: the put-down button "DropBtn" and the walking hint "Tutorial".
//
// In a wide window the canvas uses the HUD's landscape reference (HudBuilder); the touch area
// reaches higher and the joystick rests left of the middle, under the left thumb of a phone held
// sideways and near a mouse, with the put-down button at the right edge.
namespace JoystickHud {

inline constexpr const char* kCanvas = "JoystickCanvas";
inline constexpr const char* kKnobPath = "JoystickCanvas/TouchArea/RemoteBg/Core";

// Layout in UI units.
inline constexpr float kTouchAreaTop = 0.45f;  // fraction of the screen height it covers
inline constexpr float kBackgroundSize = 300;  // the background's diameter
inline constexpr float kKnobSize = 130;
inline constexpr float kRestHeight = 330;  // the background's centre above the bottom edge
inline constexpr float kLandscapeTouchAreaTop = 0.6f;
inline constexpr float kLandscapeRestX = 0.25f;  // fraction of the width, from the left

struct Parts {
    engine::Canvas* canvas = nullptr;
    DragBgController* area = nullptr;
    DragController* knob = nullptr;
    engine::GameObject* dropBtn = nullptr;   // hidden until an animal is carried
    engine::GameObject* tutorial = nullptr;  // shown until the keeper first walks
};

Parts Build(engine::Scene& scene);

}  // namespace JoystickHud
