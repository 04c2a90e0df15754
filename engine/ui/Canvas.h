#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/ScreenRay.h"

namespace engine {

class Camera;

// Where a canvas lives.
enum class RenderMode {
    ScreenSpace,  // over the whole screen; a root object placed by the canvas itself
    WorldSpace,   // a flat panel in the 3D scene, placed by its transform (price tags, bubbles)
};

// How a screen-space canvas scales its reference layout to the real screen.
enum class ScreenMatch {
    Width,   // scale = screen width / reference width
    Height,  // scale = screen height / reference height
    Shrink,  // the smaller of the two: the whole reference layout always fits on screen
    Expand,  // the larger of the two: the reference layout always covers the screen
};

// The root of a UI tree. Its descendants carry UIRect components, laid out in UI units.
//
// Screen space: the layout is made for `referenceResolution` (a portrait 1080 x 1920) and
// scaled by ScaleFactor() screen pixels per UI unit. The canvas places its own transform at the
// screen's centre with that scale, so the world position of any object under it is its screen
// position in pixels (origin at the bottom left, y up) and a UI length L spans L x ScaleFactor()
// pixels. With the default Shrink the canvas is 1080 units wide on a tall phone and the extra
// height goes to whatever is anchored to the top or bottom.
//
// World space: the canvas is `worldSize` UI units, centred on its transform, and its transform's
// scale maps UI units to world units (a price tag at scale 0.005 is 200 units per world unit).
// Screen positions come from projecting through `worldCamera` (or the main camera).
class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpace;
    Vector2 referenceResolution{1080, 1920};
    // The reference used while the screen is wider than it is tall; zero: `referenceResolution`
    // in both orientations. A HUD made for a portrait phone sets a landscape one, so that its
    // buttons keep their size on a wide window instead of shrinking with the height.
    Vector2 landscapeReference{0, 0};
    ScreenMatch screenMatch = ScreenMatch::Shrink;
    // Among canvases of one kind, a higher order is drawn and hit on top.
    int sortingOrder = 0;
    Vector2 worldSize{100, 100};
    Camera* worldCamera = nullptr;
    // A world canvas with this set turns to face its camera in its late step.
    bool faceCamera = false;

    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

    bool IsScreenSpace() const { return renderMode == RenderMode::ScreenSpace; }
    // Whether the screen is wider than it is tall.
    static bool IsLandscape();
    // The reference layout in use for the screen as it is now.
    Vector2 Reference() const;
    // Screen pixels per UI unit for a screen-space canvas; 1 for a world canvas, whose
    // transform carries its scale.
    float ScaleFactor() const;
    // The canvas rectangle in UI units, centred on the canvas: the screen divided by the scale
    // factor, or `worldSize`.
    Vector2 Size() const;
    // The camera that sees a world canvas; null for screen space or when there is none.
    Camera* EventCamera() const;

    // A point on the canvas in UI units from its centre, to screen pixels and back. False
    // when a world canvas has no camera, lies behind it or is seen edge-on.
    bool CanvasToScreenPoint(const Vector2& canvasPoint, Vector2& screen) const;
    bool ScreenToCanvasPoint(const Vector2& screen, Vector2& canvasPoint) const;
    // A world position under this canvas to screen pixels.
    bool WorldToScreenPoint(const Vector3& world, Vector2& screen) const;
    // The line of sight through a screen point, for hit tests.
    bool ScreenPointToRay(const Vector2& screen, ScreenRay& ray) const;

    // Re-places the canvas after a change of screen size, mode or world size, keeping every
    // rectangle's anchored position. Runs by itself whenever the canvas is measured.
    void UpdateLayout() const;
    // Turns a world canvas to face its camera (upright, its front toward the viewer).
    void FaceCamera();

    int ExecutionOrder() const override { return -1000; }

  protected:
    void Awake() override { UpdateLayout(); }
    void OnEnable() override;
    void OnDisable() override;
    // Once a frame the placement is checked in full, should anything have moved the canvas
    // (its WorldVersion tells when nothing did).
    void Update() override;
    void LateUpdate() override;

  private:
    Vector2 TargetSize() const;
    void PlaceOnScreen() const;

    mutable Vector2 size_;
    mutable bool measured_ = false;
    mutable bool updating_ = false;
    mutable bool placed_ = false;
    mutable Vector3 placement_;  // screen width, height and scale at the last placing
    // The transform's WorldVersion when PlaceOnScreen last found it in place.
    mutable std::uint32_t checkedVersion_ = 0;
    mutable bool checked_ = false;
};

}  // namespace engine
