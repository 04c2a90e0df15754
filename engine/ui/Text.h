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
    // A dark copy drawn first, `shadowDistance` UI units down and to the right, keeps a label
    // readable over a busy or equally light background. It fades with the label; a fully
    // transparent colour draws none.
    Color shadowColor{0, 0, 0, 0};
    float shadowDistance = 0;
};

}  // namespace engine
