#pragma once

#include <string>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType {
    Simple,  // the whole picture
    Filled,  // the part given by fillAmount, cut by fillMethod
};

enum class FillMethod {
    Horizontal,  // origin 0: from the left; 1: from the right
    Vertical,    // origin 0: from the bottom; 1: from the top
    Radial360,   // a sweep around the centre; origin 0 bottom, 1 right, 2 top, 3 left
};

// A picture (or a plain rectangle of `color` when `sprite` is empty) in its UI rectangle.
// Progress rings and bars are filled images: tweens drive `fillAmount`.
class Image : public Graphic {
  public:
    std::string sprite;  // picture name, looked up by the renderer
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // read through FillFraction(), which clamps it to 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;

    float FillFraction() const;
    // Resizes the rectangle to the picture's own size (one UI unit per picture pixel); leaves it
    // as it is when the picture's size is unknown.
    void SetNativeSize();
    // The part of the local rectangle a straight fill covers; the whole rectangle for a
    // simple image or a radial fill (drawn as a sweep).
    Rect FilledLocalRect() const;
};

}  // namespace engine
