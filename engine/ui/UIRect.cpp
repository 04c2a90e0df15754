/*
 * Turns anchors, pivot and size delta into sizes, local positions and screen geometry. Sizes are
 * not cached: each query climbs through Parent() until a canvas, or a parent that is neither
 * rectangle nor canvas, ends the climb. Changes of anchors, pivot and size go through
 * KeepAnchoredPositions, which records offsets first and rewrites the local positions afterwards.
 * Screen queries map local points through the transform and then the canvas; picking runs the
 * other way, from a screen point to a ray to a point on the rectangle's plane.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vector2 Mul(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}

// Walks depth first, parents before children. An object without a UIRect adds nothing, but its
// children are still visited.
void CollectRects(Transform& node, bool includeSelf,
                  std::vector<std::pair<UIRect*, Vector2>>& out) {
    if (includeSelf)
        if (UIRect* r = node.gameObject->GetComponent<UIRect>())
            out.emplace_back(r, r->AnchoredPosition());
    for (Transform* child : node.Children()) CollectRects(*child, true, out);
}
}  // namespace

void UIRect::KeepAnchoredPositions(Transform& root, bool includeRoot,
                                   const std::function<void()>& change) {
    std::vector<std::pair<UIRect*, Vector2>> kept;
    // Must come before `change`, because AnchoredPosition() is derived from the very anchors and
    // sizes that `change` replaces.
    CollectRects(root, includeRoot, kept);
    change();
    // Parents first: a child's reference point depends on its parent's size, never on where
    // the parent stands, so any order would do; this one reads naturally.
    for (auto& [rect, position] : kept) rect->SetAnchoredPosition(position);
}

// A UIRect on the parent wins over a Canvas on the same object. With neither, the parent size is
// zero, so Size() is just the size delta and the anchor reference is the parent's origin.
UIRect::ParentInfo UIRect::Parent() const {
    const Transform* parent = transform->Parent();
    if (!parent) return {};
    if (UIRect* r = parent->gameObject->GetComponent<UIRect>()) return {r->Size(), r->pivot_};
    if (Canvas* c = parent->gameObject->GetComponent<Canvas>()) return {c->Size(), {0.5f, 0.5f}};
    return {};
}

// In the parent's local coordinates, where its pivot is the origin. A 200 x 100 parent with a
// centred pivot starts at (-100, -50); anchors (0, 0) to (1, 1) and an own pivot of (0.5, 0) give
// the reference (0, -50).
Vector2 UIRect::AnchorReference() const {
    ParentInfo parent = Parent();
    Vector2 parentMin = -Mul(parent.pivot, parent.size);
    Vector2 fraction = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return parentMin + Mul(parent.size, fraction);
}

// With both anchors on one point the size delta is the whole size. Stretched across a parent 200
// wide, a delta of -20 leaves 180.
Vector2 UIRect::Size() const {
    return Mul(Parent().size, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect UIRect::LocalRect() const {
    Vector2 size = Size();
    Vector2 min = -Mul(pivot_, size);
    return {min.x, min.y, size.x, size.y};
}

void UIRect::SetAnchors(const Vector2& min, const Vector2& max) {
    KeepAnchoredPositions(*transform, true, [&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void UIRect::SetPivot(const Vector2& pivot) {
    // Children are anchored from this rectangle's lower-left corner, which moves with the pivot:
    // at width 100, going from pivot 0.5 to 0 shifts it from -50 to 0.
    KeepAnchoredPositions(*transform, true, [&] { pivot_ = pivot; });
}

void UIRect::SetSizeDelta(const Vector2& sizeDelta) {
    KeepAnchoredPositions(*transform, true, [&] { sizeDelta_ = sizeDelta; });
}

Vector2 UIRect::AnchoredPosition() const {
    Vector3 local = transform->LocalPosition();
    return Vector2{local.x, local.y} - AnchorReference();
}

void UIRect::SetAnchoredPosition(const Vector2& position) {
    Vector2 p = AnchorReference() + position;
    transform->SetLocalPosition({p.x, p.y, transform->LocalPosition().z});
}

void UIRect::Place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
    SetAnchors(anchor, anchor);
    SetSizeDelta(size);
    // The two calls above preserve the old anchored position, which this one replaces.
    SetAnchoredPosition(position);
}

void UIRect::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    Vector2 sizeDelta{-(left + right), -(bottom + top)};
    SetSizeDelta(sizeDelta);
    // The pivot sits at its fraction of the reduced size. Insets of 10 left and 30 right give a
    // delta of -40 and, with pivot 0.5, an offset of 10 - 20 = -10.
    SetAnchoredPosition(Vector2{left, bottom} + Mul(sizeDelta, pivot_));
}

Canvas* UIRect::GetCanvas() const {
    return gameObject->GetComponentInParent<Canvas>();
}

std::array<Vector3, 4> UIRect::WorldCorners() const {
    Rect r = LocalRect();  // measures the canvas first, which places it on screen
    Vector2 lo = r.Min(), hi = r.Max();
    return {transform->TransformPoint({lo.x, lo.y, 0}), transform->TransformPoint({lo.x, hi.y, 0}),
            transform->TransformPoint({hi.x, hi.y, 0}), transform->TransformPoint({hi.x, lo.y, 0})};
}

// On failure `corners` may be partly written, so callers use it only after true.
bool UIRect::ScreenCorners(std::array<Vector2, 4>& corners) const {
    Canvas* canvas = GetCanvas();
    if (!canvas) return false;
    std::array<Vector3, 4> world = WorldCorners();
    for (int i = 0; i < 4; ++i)
        if (!canvas->WorldToScreenPoint(world[i], corners[i])) return false;
    return true;
}

bool UIRect::ScreenRect(Rect& rect) const {
    std::array<Vector2, 4> c;
    if (!ScreenCorners(c)) return false;
    // A rotated rectangle can have any corner outermost, so both extremes are searched over all
    // four.
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    rect = Rect::MinMax(lo, hi);
    return true;
}

bool UIRect::ScreenCenter(Vector2& center) const {
    Canvas* canvas = GetCanvas();
    if (!canvas) return false;
    Vector2 c = LocalRect().Center();
    return canvas->WorldToScreenPoint(transform->TransformPoint({c.x, c.y, 0}), center);
}

float UIRect::PixelsPerUnit() const {
    Canvas* canvas = GetCanvas();
    if (!canvas) return 0;
    // No size is asked for here, so the canvas has to be brought up to date explicitly before its
    // transforms are read.
    canvas->UpdateLayout();
    Vector2 a, b;
    if (!canvas->WorldToScreenPoint(transform->TransformPoint({0, 0, 0}), a) ||
        !canvas->WorldToScreenPoint(transform->TransformPoint({1, 0, 0}), b))
        return 0;
    return Vector2::Distance(a, b);
}

bool UIRect::Intersect(const ScreenRay& ray, Vector2& local, float& distance) const {
    return ray.HitLocalPlane(*transform, local, distance);
}

bool UIRect::ScreenToLocalPoint(const Vector2& screen, Vector2& local) const {
    Canvas* canvas = GetCanvas();
    if (!canvas) return false;
    canvas->UpdateLayout();
    ScreenRay ray;
    float distance = 0;
    return canvas->ScreenPointToRay(screen, ray) && Intersect(ray, local, distance);
}

// Tested in local space, so a rotated or scaled rectangle needs no special case.
bool UIRect::ContainsScreenPoint(const Vector2& screen) const {
    Vector2 local;
    return ScreenToLocalPoint(screen, local) && LocalRect().Contains(local);
}

}  // namespace engine
