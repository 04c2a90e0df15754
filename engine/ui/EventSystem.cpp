/*
 * Keeps one record per pointer that is down and turns presses, moves and releases into calls on
 * handler components. A press raycasts once, picks its press and drag objects and stores them with
 * life tokens; later moves and the release go to those stored objects, not to whatever lies
 * underneath. Handlers may destroy objects or lift pointers from inside a call, so PointerMove
 * looks its record up again by serial before going on. Lifting always ends in Release, which takes
 * the record out of the table before it calls a handler.
 */
#include "engine/ui/EventSystem.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

EventSystem* current = nullptr;

bool Alive(const std::weak_ptr<void>& life, const GameObject* object) {
    // The token is tested before the object is touched, since the raw pointer may dangle once it
    // has expired.
    return object && !life.expired() && !object->IsDestroyed();
}

template <class H>
bool HasHandler(const GameObject& object) {
    for (auto& c : object.Components())
        if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

// The nearest object from `from` upward with an active handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? from->transform : nullptr; t; t = t->Parent())
        if (!t->gameObject->IsDestroyed() && HasHandler<H>(*t->gameObject)) return t->gameObject;
    return nullptr;
}

// Calls `call` on every active handler of kind H on `object`. The event data is the caller's
// copy, so a handler that lifts pointers cannot pull it away mid-call.
template <class H, class Call>
void Execute(GameObject* object, const PointerEventData& data, Call call) {
    if (!object || object->IsDestroyed()) return;
    // Gathered before the first call, because a handler may change the object's component list.
    // One that an earlier handler disabled is skipped below.
    std::vector<std::pair<Component*, H*>> handlers;
    for (auto& c : object->Components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled())
            handlers.emplace_back(c.get(), h);
    for (auto& [component, handler] : handlers)
        if (component->IsActiveAndEnabled()) call(*handler, data);
}

bool Related(const GameObject& a, const GameObject& b) {
    // Siblings are not related, so two fingers can hold two buttons side by side.
    return a.transform->IsChildOf(b.transform) || b.transform->IsChildOf(a.transform);
}

}  // namespace

EventSystem::EventSystem() {
    if (!current) current = this;
}

EventSystem::~EventSystem() {
    // No other living event system steps in; the next one constructed becomes current.
    if (current == this) current = nullptr;
}

EventSystem* EventSystem::Current() {
    return current;
}

GameObject* EventSystem::RaycastTop(const Vector2& screen) const {
    return UIRaycaster::Raycast(screen).object;
}

const PointerEventData* EventSystem::Pointer(int64_t pointerId) const {
    auto it = pointers_.find(pointerId);
    // Points into the table, so it is valid only until this pointer is released.
    return it == pointers_.end() ? nullptr : &it->second.data;
}

GameObject* EventSystem::CurrentSelectedGameObject() const {
    return Alive(selectedLife_, selected_) ? selected_ : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    selected_ = object;
    selectedLife_ = object ? object->LifeToken() : std::weak_ptr<void>();
}

EventSystem::Targets EventSystem::ResolveTargets(GameObject* hit) {
    Targets t;
    t.hit = hit;
    // Press and drag are searched apart: over a button in a list, the button can take the press
    // and the list the drag. A click handler is considered only when no object upward handles the
    // down, so a click-only child under a parent with a down handler loses the press to that
    // parent.
    t.press = FindHandler<IPointerDownHandler>(hit);
    if (!t.press) t.press = FindHandler<IPointerClickHandler>(hit);
    t.drag = FindHandler<IDragHandler>(hit);
    return t;
}

bool EventSystem::HeldByAnother(const GameObject* object, int64_t pointerId) const {
    if (!object) return false;
    for (auto& [id, state] : pointers_) {
        if (id == pointerId) continue;
        if (Alive(state.pressLife, state.data.pointerPress) &&
            Related(*object, *state.data.pointerPress))
            return true;
        if (Alive(state.dragLife, state.data.pointerDrag) &&
            Related(*object, *state.data.pointerDrag))
            return true;
    }
    return false;
}

EventSystem::PointerState* EventSystem::Find(int64_t pointerId, uint64_t serial) {
    auto it = pointers_.find(pointerId);
    // If a handler lifts a pointer and presses it again, the id is back in the table under a
    // higher serial, and the interrupted caller gets null instead of the new press.
    if (it == pointers_.end() || it->second.serial != serial) return nullptr;
    return &it->second;
}

void EventSystem::PointerDown(int64_t pointerId, const Vector2& screen) {
    if (auto it = pointers_.find(pointerId); it != pointers_.end())
        Release(pointerId, it->second.data.position, false);  // its release never came

    Targets t = ResolveTargets(RaycastTop(screen));
    // One held object costs this pointer both targets, and the selection stays as it was. The
    // pointer is still recorded as down, but its moves and release reach no handler.
    if (HeldByAnother(t.press, pointerId) || HeldByAnother(t.drag, pointerId)) {
        t.press = t.drag = nullptr;
    } else {
        Selectable* selectable = nullptr;
        // Only the nearest Selectable counts: if it is not interactable, or there is none, the
        // selection is cleared.
        if (GameObject* owner = FindHandler<Selectable>(t.hit))
            selectable = owner->GetComponent<Selectable>();
        SetSelectedGameObject(selectable && selectable->IsInteractable() ? selectable->gameObject
                                                                         : nullptr);
    }

    PointerState state;
    state.serial = nextSerial_++;
    PointerEventData& d = state.data;
    d.pointerId = pointerId;
    d.position = d.pressPosition = screen;
    d.pointerPress = t.press;
    d.pointerDrag = t.drag;
    d.pressRaycast = d.currentRaycast = t.hit;
    d.eligibleForClick = t.press != nullptr;
    if (t.press) state.pressLife = t.press->LifeToken();
    if (t.drag) state.dragLife = t.drag->LifeToken();
    // Copied because the record is stored before the handler runs, so the handler can already find
    // this pointer, and may even lift it, which erases the record.
    PointerEventData data = d;
    pointers_[pointerId] = std::move(state);

    Execute<IPointerDownHandler>(t.press, data, [](auto& h, auto& e) { h.OnPointerDown(e); });
}

void EventSystem::PointerMove(int64_t pointerId, const Vector2& screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    const uint64_t serial = it->second.serial;
    PointerState* s = &it->second;
    s->data.delta = screen - s->data.position;
    s->data.position = screen;
    s->data.currentRaycast = RaycastTop(screen);
    // With dragging cleared as well, a drag object that died gets no OnEndDrag at the release.
    if (!Alive(s->dragLife, s->data.pointerDrag)) {
        s->data.pointerDrag = nullptr;
        s->data.dragging = false;
    }
    GameObject* drag = s->data.pointerDrag;
    if (!drag) return;

    if (!s->data.dragging) {
        // Measured from the press position, so slow movement adds up. With a threshold of 10, an
        // offset of (6, 7) gives 85 < 100 and waits; (6, 8) gives 100 and starts the drag.
        Vector2 moved = screen - s->data.pressPosition;
        if (moved.SqrMagnitude() < dragThreshold * dragThreshold) return;
        GameObject* press =
            Alive(s->pressLife, s->data.pointerPress) ? s->data.pointerPress : nullptr;
        if (press && press != drag) {
            // Another object takes the drag (a list around its buttons): the press is over.
            s->data.pointerPress = nullptr;
            s->data.eligibleForClick = false;
            s->pressLife.reset();
            Execute<IPointerUpHandler>(press, s->data, [](auto& h, auto& e) { h.OnPointerUp(e); });
            // OnPointerUp may have lifted this pointer or destroyed the drag object.
            if (!(s = Find(pointerId, serial)) || !Alive(s->dragLife, drag)) return;
        }
        Execute<IBeginDragHandler>(drag, s->data, [](auto& h, auto& e) { h.OnBeginDrag(e); });
        if (!(s = Find(pointerId, serial)) || !Alive(s->dragLife, drag)) return;
        // Set only after OnBeginDrag returns, so a pointer lifted inside that call gets no
        // OnEndDrag.
        s->data.dragging = true;
    }
    PointerEventData data = s->data;
    Execute<IDragHandler>(drag, data, [](auto& h, auto& e) { h.OnDrag(e); });
}

void EventSystem::PointerUp(int64_t pointerId, const Vector2& screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    const uint64_t serial = it->second.serial;
    // This move can itself cross the threshold: a jump straight from press to release still begins
    // a drag, and cancels the click if the drag object is not the press object.
    if (!(screen == it->second.data.position)) {
        PointerMove(pointerId, screen);  // the last stretch of the drag
        if (!Find(pointerId, serial)) return;
    }
    Release(pointerId, screen, true);
}

void EventSystem::Release(int64_t pointerId, Vector2 screen, bool allowClick) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // Out of the table first: a handler may press again with the same id.
    PointerState s = std::move(it->second);
    pointers_.erase(it);
    PointerEventData& d = s.data;
    d.delta = screen - d.position;
    d.position = screen;
    d.currentRaycast = RaycastTop(screen);

    GameObject* press = Alive(s.pressLife, d.pointerPress) ? d.pointerPress : nullptr;
    Execute<IPointerUpHandler>(press, d, [](auto& h, auto& e) { h.OnPointerUp(e); });
    // Checked again because OnPointerUp may have destroyed the press object. The object now under
    // the pointer must lead upward to that same object, so a release elsewhere, or a press object
    // without a click handler, gives no click.
    if (allowClick && d.eligibleForClick && Alive(s.pressLife, press) &&
        FindHandler<IPointerClickHandler>(d.currentRaycast) == press)
        Execute<IPointerClickHandler>(press, d, [](auto& h, auto& e) { h.OnPointerClick(e); });
    if (d.dragging && Alive(s.dragLife, d.pointerDrag))
        Execute<IEndDragHandler>(d.pointerDrag, d, [](auto& h, auto& e) { h.OnEndDrag(e); });
}

void EventSystem::CancelAll() {
    // Listed first, since Release erases records and its handlers may change the table. A pointer
    // that a handler has already lifted is skipped by Release.
    std::vector<std::pair<int64_t, Vector2>> down;
    for (auto& [id, state] : pointers_) down.emplace_back(id, state.data.position);
    for (auto& [id, position] : down) Release(id, position, false);
}

void EventSystem::ProcessQueue() {
    std::vector<PointerEvent> events;
    // Events queued by handlers during the loop land in the emptied queue_ and wait for the next
    // call, so the vector being walked never grows.
    events.swap(queue_);
    for (const PointerEvent& e : events) {
        switch (e.type) {
            case PointerEvent::Type::Down:
                PointerDown(e.pointerId, e.position);
                break;
            case PointerEvent::Type::Move:
                PointerMove(e.pointerId, e.position);
                break;
            case PointerEvent::Type::Up:
                PointerUp(e.pointerId, e.position);
                break;
        }
    }
}

bool EventSystem::Tap(GameObject& target, std::string* whyNot) {
    auto fail = [&](const std::string& reason) {
        if (whyNot) {
            // Appended piece by piece: g++ 12 warns falsely about "literal" + string.
            whyNot->assign(1, '"');
            whyNot->append(target.transform->Path()).append("\" ").append(reason);
        }
        return false;
    };
    if (target.IsDestroyed() || !target.ActiveInHierarchy()) return fail("is hidden");
    const UIRect* rect = target.GetComponent<UIRect>();
    if (!rect) return fail("has no UI rectangle");
    Vector2 center;
    if (!rect->ScreenCenter(center) || center.x < 0 || center.y < 0 || center.x > Screen::width ||
        center.y > Screen::height)
        return fail("is not on screen");
    // Every check from here to the press uses the same lookups as a real press, so a refusal is
    // known before any handler runs.
    GameObject* hit = RaycastTop(center);
    if (!hit) return fail("takes no touch at its centre (shrunk, or not a raycast target)");
    if (!hit->transform->IsChildOf(target.transform))
        return fail(std::string("is covered by \"").append(hit->transform->Path()).append("\""));
    // The search goes upward, so the press object may be an ancestor of the target.
    Targets t = ResolveTargets(hit);
    if (!t.press) return fail("takes no press");
    if (const Selectable* s = t.press->GetComponent<Selectable>(); s && !s->IsInteractable())
        return fail("is not interactable");
    // Refuses a Tap made from inside another Tap's OnPointerDown, where PointerDown would cut the
    // first one short. From its OnPointerUp or click the record is already gone, so a new Tap may
    // run.
    if (IsPointerDown(kTapPointerId) || HeldByAnother(t.press, kTapPointerId) ||
        HeldByAnother(t.drag, kTapPointerId))
        return fail("is held by another pointer");
    PointerDown(kTapPointerId, center);
    // Same point as the press, so PointerUp sends no move and no drag can begin. The result is
    // true even if the down handler removed the object and no click followed.
    PointerUp(kTapPointerId, center);
    return true;
}

}  // namespace engine
