#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

// Turns raw pointer input into UI events. The platform layer reports each finger (and the mouse,
// as one more pointer) with its own id and its screen position in pixels, origin at the bottom
// left (flip y from window coordinates). Events go out at once, on the main thread, between
// frames; Enqueue/ProcessQueue hold them for a chosen moment instead.
//
// Per pointer:
//   down  The topmost UI object under it is found (UIRaycaster). The press goes to the nearest
//         object from there upward with an IPointerDownHandler (else an IPointerClickHandler),
//         the drag to the nearest with an IDragHandler. The selected object becomes the nearest
//         interactable Selectable, or none.
//   move  Once it is `dragThreshold` pixels from where it went down, the drag object gets
//         OnBeginDrag, then OnDrag at this and every later move. If the drag object is not the
//         press object, the press object gets OnPointerUp now and no click follows.
//   up    OnPointerUp to the press object; OnPointerClick to it if the pointer is still over
//         it (a button clicks when released over itself, after a drag too); then OnEndDrag.
//
// Each pointer keeps its own objects, so a second finger never moves the first one's drag. An
// object held by one pointer (its press or drag object), and everything above or below it in the
// hierarchy, ignores presses by other pointers: the joystick follows the finger that started
// it. Events reach only active, enabled components; an object destroyed or hidden meanwhile
// simply stops getting them.
class EventSystem {
  public:
    static constexpr int64_t kMousePointerId = -1;
    static constexpr int64_t kTapPointerId = -2;  // used by Tap()

    // The first event system made becomes Current() until it is destroyed.
    EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();
    static EventSystem* Current();

    // Distance in screen pixels a pointer moves before a drag begins.
    float dragThreshold = 10;

    void PointerDown(int64_t pointerId, const Vector2& screen);
    void PointerMove(int64_t pointerId, const Vector2& screen);
    void PointerUp(int64_t pointerId, const Vector2& screen);
    // Lifts every pointer where it stands without clicking (focus lost, app paused).
    void CancelAll();

    void Enqueue(const PointerEvent& event) { queue_.push_back(event); }
    void ProcessQueue();

    // The topmost UI object under a screen point, or null.
    GameObject* RaycastTop(const Vector2& screen) const;
    bool IsPointerDown(int64_t pointerId) const { return pointers_.count(pointerId) > 0; }
    size_t PointerCount() const { return pointers_.size(); }
    // The state of a pointer that is down, or null.
    const PointerEventData* Pointer(int64_t pointerId) const;

    GameObject* CurrentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* object);

    // Presses and releases at the centre of `target`'s UI rectangle, as a finger would.
    // Returns false, sends nothing and says why in `whyNot` when the target is hidden, has no
    // rectangle, is off screen, is covered by another object there, takes no press, is not
    // interactable, or is held by another pointer.
    bool Tap(GameObject& target, std::string* whyNot = nullptr);

  private:
    struct Targets {
        GameObject* hit = nullptr;
        GameObject* press = nullptr;
        GameObject* drag = nullptr;
    };
    struct PointerState {
        PointerEventData data;
        std::weak_ptr<void> pressLife, dragLife;
        uint64_t serial = 0;  // tells a new press with the same id from the old one
    };

    static Targets ResolveTargets(GameObject* hit);
    bool HeldByAnother(const GameObject* object, int64_t pointerId) const;
    PointerState* Find(int64_t pointerId, uint64_t serial);
    // `screen` is a copy: callers pass the pointer's own position, which the release erases.
    void Release(int64_t pointerId, Vector2 screen, bool allowClick);

    std::map<int64_t, PointerState> pointers_;
    std::vector<PointerEvent> queue_;
    GameObject* selected_ = nullptr;
    std::weak_ptr<void> selectedLife_;
    uint64_t nextSerial_ = 1;
};

}  // namespace engine
