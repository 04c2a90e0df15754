/*
 * Tracks the enabled cameras and converts points between world and screen. OnEnable and OnDisable
 * maintain the list in order of enabling, and Main searches it by tag. Both conversions use the
 * same projection and view product, computed anew on each call from the transform and screen size.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
// A function-local static is built on first use, so it exists before the first camera registers.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Main() {
    // Called by everything that faces the camera, every frame: the length first, then the bytes.
    constexpr std::string_view kMainTag = "MainCamera";
    for (Camera* c : EnabledCameras()) {
        const std::string& tag = c->gameObject->tag;
        if (tag.size() == kMainTag.size() &&
            std::memcmp(tag.data(), kMainTag.data(), kMainTag.size()) == 0)
            return c;
    }
    return nullptr;
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

float Camera::Aspect() const {
    // A height of 0 would divide by zero, so the aspect falls back to square.
    return Screen::height > 0 ? static_cast<float>(Screen::width) / Screen::height : 1.f;
}

Matrix4 Camera::ViewMatrix() const {
    return Matrix4::View(transform->Position(), transform->Rotation());
}

Matrix4 Camera::ProjectionMatrix() const {
    return Matrix4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 ndc = (ProjectionMatrix() * ViewMatrix()).MultiplyPoint(world);
    float depth = Vector3::Dot(world - transform->Position(), transform->Forward());
    return {(ndc.x * 0.5f + 0.5f) * Screen::width, (ndc.y * 0.5f + 0.5f) * Screen::height, depth};
}

Vector3 Camera::ScreenToWorldPoint(const Vector2& screen, float depth) const {
    Matrix4 inv = (ProjectionMatrix() * ViewMatrix()).Inverse();
    // On a screen 800 pixels wide, x = 600 becomes 600 / 800 * 2 - 1 = 0.5.
    Vector3 ndc{screen.x / Screen::width * 2 - 1, screen.y / Screen::height * 2 - 1, -1};
    Vector3 nearPoint = inv.MultiplyPoint(ndc);
    Vector3 dir = (nearPoint - transform->Position()).Normalized();
    float along = Vector3::Dot(dir, transform->Forward());
    // Depth is measured along the view axis, so the slanted ray must be longer: at 60 degrees off
    // the axis `along` is 0.5, and a depth of 10 needs 20 units.
    return transform->Position() + dir * (along > 1e-6f ? depth / along : depth);
}

}  // namespace engine
