#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ScreenRay.h"

namespace engine {

class Canvas;
class Transform;

// The rectangle of a UI object, laid out inside its parent's rectangle (or the canvas) in UI
// units. The anchors are fractions of the parent's rectangle; the pivot is the fraction of this
// rectangle that sits at the object's position.
//
//   size             = parent size x (anchorMax - anchorMin) + sizeDelta
//   anchor reference = the point at fraction lerp(anchorMin, anchorMax, pivot) of the parent
//   local position   = anchor reference + anchoredPosition (x, y; z is left alone)
//
// The transform's local position stays the truth: game code and tweens may move the object
// through its transform, and AnchoredPosition() reads the result. Changes of anchors, pivot,
// size or of the canvas keep the anchored positions of this rectangle and the ones below it,
// so anchored layouts follow a new screen size.
class UIRect : public Component {
  public:
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& anchor) { SetAnchors(anchor, anchorMax_); }
    void SetAnchorMax(const Vector2& anchor) { SetAnchors(anchorMin_, anchor); }
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& pivot);
    void SetSizeDelta(const Vector2& sizeDelta);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);

    // Shorthand for the usual set-ups: fixed size around one anchor point, or stretched over
    // the parent with the given insets.
    void Place(const Vector2& anchor, const Vector2& position, const Vector2& size);
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Size in own UI units, and the rectangle in own local coordinates (the pivot at 0, 0).
    Vector2 Size() const;
    Rect LocalRect() const;

    // The canvas this rectangle is laid out in: the nearest one above it, or null.
    Canvas* GetCanvas() const;

    // Corners in the order bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    // The same corners on screen; false when the canvas cannot be seen (no canvas, no camera,
    // behind the camera).
    bool ScreenCorners(std::array<Vector2, 4>& corners) const;
    // The smallest screen rectangle around the corners.
    bool ScreenRect(Rect& rect) const;
    bool ScreenCenter(Vector2& center) const;
    // Screen pixels per own UI unit along the rectangle's x axis at its pivot: for the
    // screen-space UI the canvas scale factor times any scale in between. A length in UI units
    // (a joystick's reach) times this is the length the finger covers on screen.
    float PixelsPerUnit() const;

    // A screen point in own local coordinates, where LocalRect() lives.
    bool ScreenToLocalPoint(const Vector2& screen, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screen) const;
    // Where `ray` meets this rectangle's plane, in own local coordinates, and how far along the
    // ray. False when the ray runs along the plane, meets it behind its start, or when the
    // rectangle is flattened to nothing (scale 0, as a closed dialog).
    bool Intersect(const ScreenRay& ray, Vector2& local, float& distance) const;

    // Runs `change` and puts every rectangle in `root`'s subtree (with `root` itself when
    // `includeRoot`) back at its anchored position, measured before the change.
    static void KeepAnchoredPositions(Transform& root, bool includeRoot,
                                      const std::function<void()>& change);

  private:
    struct ParentInfo {
        Vector2 size;
        Vector2 pivot{0.5f, 0.5f};
    };
    ParentInfo Parent() const;
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
