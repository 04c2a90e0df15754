/*
 * Turns an image's fill settings into geometry: a clamped fraction, and from it the part of the
 * local rectangle a straight fill covers.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/picture/PictureSizes.h"
#include "engine/ui/UIRect.h"

namespace engine {

float Image::FillFraction() const {
    if (type == ImageType::Simple) return 1;
    // NaN from a broken tween counts as empty rather than spreading into the vertices.
    return fillAmount > 0 ? std::min(fillAmount, 1.f) : 0.f;
}

void Image::SetNativeSize() {
    UIRect* rect = gameObject->GetComponent<UIRect>();
    Vector2 size;
    if (rect && PictureSizes::NaturalSize(sprite, size)) rect->SetSizeDelta(size);
}

Rect Image::FilledLocalRect() const {
    const UIRect* rect = gameObject->GetComponent<UIRect>();
    Rect r = rect ? rect->LocalRect() : Rect{};
    if (type == ImageType::Simple || fillMethod == FillMethod::Radial360) return r;
    float f = FillFraction();
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * f;
        // Origin 1 keeps the right edge fixed: x 0, width 200 and fraction 0.25 give x 150, width
        // 50.
        return {fillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
    }
    // Same for heights; y grows upwards, so origin 1 hangs from the top.
    float h = r.height * f;
    return {r.x, fillOrigin == 1 ? r.y + r.height - h : r.y, r.width, h};
}

}  // namespace engine
