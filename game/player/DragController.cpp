/*
 * Turns a finger's pixel position into the knob's place within the background's rim, and that
 * place into the horizontal and vertical values refreshed in Update. Start measures the rest
 * centre and radius that the drag handlers rely on. Drags on the knob itself steer around that
 * rest centre, while the touch area passes its own centre to the same PlaceKnob and Recentre.
 */
#include "game/player/DragController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIRect.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// Shorter pointer offsets than this count as none: the knob stays centred.
constexpr float kZeroOffset = 0.00001f;
}  // namespace

engine::UIRect* DragController::Background() const {
    engine::Transform* parent = transform->Parent();
    return parent ? parent->gameObject->GetComponent<engine::UIRect>() : nullptr;
}

void DragController::Start() {
    engine::UIRect* bg = Background();
    if (!bg) {
        engine::Log::Error("error: the joystick knob \"%s\" has no background rectangle",
                           transform->Path().c_str());
        return;
    }
    Vector3 p = bg->transform->Position();
    moveBackPos = {p.x, p.y};
    // A background 300 units wide gives a reach of 150 units.
    maxRadius = bg->Size().x * 0.5f;
    restAnchored_ = bg->AnchoredPosition();
    screenWidth_ = engine::Screen::width;
    screenHeight_ = engine::Screen::height;
}

void DragController::Update() {
    FollowScreenSize();
    Vector3 local = transform->LocalPosition();
    horizontal = local.x;
    vertical = local.y;
}

void DragController::FollowScreenSize() {
    if (screenWidth_ == engine::Screen::width && screenHeight_ == engine::Screen::height) return;
    engine::UIRect* bg = Background();
    if (!bg) return;
    // Recorded only once a background is found, so a failed attempt is repeated on the next frame.
    screenWidth_ = engine::Screen::width;
    screenHeight_ = engine::Screen::height;
    // Measure where the rest position lies now, without disturbing a touch in progress.
    Vector2 current = bg->AnchoredPosition();
    bg->SetAnchoredPosition(restAnchored_);
    Vector3 p = bg->transform->Position();
    moveBackPos = {p.x, p.y};
    bg->SetAnchoredPosition(current);
}

float DragController::ReachPixels() const {
    engine::UIRect* bg = Background();
    float perUnit = bg ? bg->PixelsPerUnit() : 1;
    return maxRadius * perUnit;
}

// With a reach of 300, a centre of (100, 100) and a pointer at (400, 500) lie 500 apart: the
// direction is (0.6, 0.8) and the knob lands at (280, 340).
void DragController::PlaceKnob(const Vector2& centre, const Vector2& pointer) {
    Vector2 d = pointer - centre;
    float length = d.Magnitude();
    float reach = ReachPixels();
    float r = std::clamp(length, 0.f, reach);
    // Guards the division: a pointer right on the centre has length 0 and no direction.
    Vector2 unit = length < kZeroOffset ? Vector2::Zero() : d / length;
    Vector2 at = centre + unit * r;
    transform->SetPosition({at.x, at.y, 0});
}

void DragController::Recentre(const Vector2& centre) {
    transform->SetPosition({centre.x, centre.y, 0});
    // This last write decides the local offset, so Update then reads zero on both axes.
    transform->SetLocalPosition(Vector3::Zero());
}

void DragController::OnPointerDown(const engine::PointerEventData& eventData) {
    downType = ConfigEnum::Down;
}

void DragController::OnDrag(const engine::PointerEventData& eventData) {
    downType = ConfigEnum::Move;
    PlaceKnob(moveBackPos, eventData.position);
}

void DragController::OnEndDrag(const engine::PointerEventData& eventData) {
    downType = ConfigEnum::Up;
    Recentre(moveBackPos);
}

void DragController::OnPointerUp(const engine::PointerEventData& eventData) {
    downType = ConfigEnum::Up;
}
