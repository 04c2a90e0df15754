/*
 * Measures a canvas in UI units and, in screen space, holds its transform at the screen centre
 * with the layout's scale. UpdateLayout is the hub: Update, Size and the canvas point conversions
 * call it first, and it acts only when the wanted size or placement differs from the last one kept
 * in mutable fields. A world canvas is not placed here, and its conversions go through
 * EventCamera.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledList();
}

void Canvas::OnEnable() {
    EnabledList().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledList(), this);
}

void Canvas::Update() {
    UpdateLayout();
    // UpdateLayout notices a changed screen or scale; the version check catches a transform that
    // something else moved, and lets an unmoved canvas skip the full comparison.
    if (IsScreenSpace() && !(checked_ && checkedVersion_ == transform->WorldVersion()))
        PlaceOnScreen();
}

void Canvas::LateUpdate() {
    if (faceCamera) FaceCamera();
}

bool Canvas::IsLandscape() {
    return Screen::width > Screen::height;
}

Vector2 Canvas::Reference() const {
    // A square screen counts as portrait, and a landscape reference with either side at zero is
    // ignored.
    bool useLandscape = IsLandscape() && landscapeReference.x > 0 && landscapeReference.y > 0;
    return useLandscape ? landscapeReference : referenceResolution;
}

float Canvas::ScaleFactor() const {
    if (!IsScreenSpace()) return 1;
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    Vector2 reference = Reference();
    // 1 rather than 0 for a missing screen or reference size, because TargetSize divides by the
    // result.
    if (w <= 0 || h <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // On a 1080 x 2400 screen with a 1080 x 1920 reference, sx is 1 and sy is 1.25: Shrink gives
    // 1, Expand 1.25.
    float sx = w / reference.x, sy = h / reference.y;
    switch (screenMatch) {
        case ScreenMatch::Width:
            return sx;
        case ScreenMatch::Height:
            return sy;
        case ScreenMatch::Shrink:
            return std::min(sx, sy);
        case ScreenMatch::Expand:
            return std::max(sx, sy);
    }
    return 1;
}

Vector2 Canvas::TargetSize() const {
    if (!IsScreenSpace()) return worldSize;
    float s = ScaleFactor();
    return {Screen::width / s, Screen::height / s};
}

Vector2 Canvas::Size() const {
    UpdateLayout();
    return size_;
}

void Canvas::UpdateLayout() const {
    // Measuring the rectangles below while the size changes comes back here.
    if (updating_) return;
    Vector2 target = TargetSize();
    // The first measurement has no earlier size to keep positions against, so it is simply stored.
    if (!measured_) {
        size_ = target;
        measured_ = true;
    } else if (!(target == size_)) {
        // While this is set, a nested Size() returns size_ as it stands: the old value until the
        // callback runs, the new one after.
        updating_ = true;
        UIRect::KeepAnchoredPositions(*transform, false, [&] { size_ = target; });
        updating_ = false;
    }
    // Placing reads the transform up its parents: only when the screen or scale changed.
    if (IsScreenSpace()) {
        Vector3 placement{static_cast<float>(Screen::width), static_cast<float>(Screen::height),
                          ScaleFactor()};
        if (!placed_ || !(placement == placement_)) {
            placement_ = placement;
            placed_ = true;
            PlaceOnScreen();
        }
    } else {
        // Forgotten so that a switch back to screen space places the canvas again, even at the
        // same screen size and scale.
        placed_ = false;
    }
}

void Canvas::PlaceOnScreen() const {
    Vector3 center{Screen::width * 0.5f, Screen::height * 0.5f, 0};
    float s = ScaleFactor();
    Vector3 scale{s, s, s};
    if (!(transform->Position() == center)) transform->SetPosition(center);
    if (!(transform->LocalScale() == scale)) transform->SetLocalScale(scale);
    if (!(transform->Rotation() == Quaternion::Identity()))
        transform->SetRotation(Quaternion::Identity());
    // Read again, so that the kept values are fresh and any later change moves the version.
    transform->Position();
    checkedVersion_ = transform->WorldVersion();
    checked_ = true;
}

Camera* Canvas::EventCamera() const {
    if (IsScreenSpace()) return nullptr;
    return worldCamera ? worldCamera : Camera::Main();
}

void Canvas::FaceCamera() {
    // Null in screen space, so faceCamera has no effect there. The camera's rotation is copied,
    // not aimed at its position.
    Camera* camera = EventCamera();
    if (camera) transform->SetRotation(camera->transform->Rotation());
}

bool Canvas::WorldToScreenPoint(const Vector3& world, Vector2& screen) const {
    // PlaceOnScreen makes world x and y equal to pixels here, so no projection is needed.
    if (IsScreenSpace()) {
        screen = {world.x, world.y};
        return true;
    }
    Camera* camera = EventCamera();
    if (!camera) return false;
    Vector3 p = camera->WorldToScreenPoint(world);
    if (p.z <= 0) return false;  // behind the camera
    screen = {p.x, p.y};
    return true;
}

bool Canvas::ScreenPointToRay(const Vector2& screen, ScreenRay& ray) const {
    if (IsScreenSpace()) {
        // From in front of every screen-space element, straight into the screen.
        ray = {{screen.x, screen.y, -10000.f}, Vector3::Forward()};
        return true;
    }
    Camera* camera = EventCamera();
    if (!camera) return false;
    Vector3 eye = camera->transform->Position();
    Vector3 direction = (camera->ScreenToWorldPoint(screen, 1) - eye).Normalized();
    if (direction.SqrMagnitude() == 0) return false;
    ray = {eye, direction};
    return true;
}

bool Canvas::CanvasToScreenPoint(const Vector2& canvasPoint, Vector2& screen) const {
    UpdateLayout();
    // On a 1080 x 2400 screen at scale 1, canvas point (100, 0) lands on pixel (640, 1200).
    return WorldToScreenPoint(transform->TransformPoint({canvasPoint.x, canvasPoint.y, 0}), screen);
}

bool Canvas::ScreenToCanvasPoint(const Vector2& screen, Vector2& canvasPoint) const {
    UpdateLayout();
    ScreenRay ray;
    float distance = 0;
    return ScreenPointToRay(screen, ray) && ray.HitLocalPlane(*transform, canvasPoint, distance);
}

}  // namespace engine
