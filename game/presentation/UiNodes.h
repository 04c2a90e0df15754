#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

// The small steps every HUD builder makes its screens from: a rectangle under a parent, a
// picture on it, a label, a translated label, a button.
namespace UiNodes {

// The HUD's two label colours: white on buttons and title bands, brown on the cream of a frame.
inline constexpr engine::Color kLightLabel = engine::Color::Hex(0xFFFFFF);
inline constexpr engine::Color kDarkLabel = engine::Color::Hex(0x5A3A1E);

// A UI object under `parent`, placed around one anchor point (UI units).
engine::GameObject* Node(engine::GameObject* parent, const std::string& name,
                         engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
// Stretched over its parent.
engine::GameObject* FullNode(engine::GameObject* parent, const std::string& name);

// A picture (or, with no picture name, a plain rectangle of `color`).
engine::Image* Picture(engine::GameObject* object, const std::string& sprite,
                       engine::Color color = engine::Color::White());

// A label that takes no presses. Its text is data (a number, a price), not a sentence: those
// go through Translated.
engine::Text* Label(engine::GameObject* object, const std::string& text, float size,
                    engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A label showing the translation of `key` in the current language, redrawn when it changes.
engine::Text* Translated(engine::GameObject* object, const std::string& key, float size,
                         engine::Color color,
                         engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// A picture that lets presses through to what lies under it.
engine::Image* Backdrop(engine::GameObject* object, const std::string& sprite);
// Gives a light label on a plate a soft shadow, so red and white both read.
engine::Text* Shadowed(engine::Text* label);
// Draws a HUD dialog's frame as the tall panel (the title band under the title), for a dialog
// whose content fills it from top to bottom.
void UseTallPanel(engine::GameObject& dialog);

// A button on `object` calling `onClick`.
engine::Button* ButtonOn(engine::GameObject* object, std::function<void()> onClick = {});

}  // namespace UiNodes
