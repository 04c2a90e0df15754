#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// Where a text block sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label: UTF-8 text in its UI rectangle, drawn by the renderer.
class Text : public Graphic {
  public:
    std::string text;
    std::string font;     // font name; empty for the game's default font
    float fontSize = 40;  // line height in UI units
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace engine
