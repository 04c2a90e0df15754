#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Bit for bit: -0 and 0 differ, and a NaN equals itself.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// What turning a finite point by the identity rotation gives, bit for bit: the point itself,
// with each zero made +0 (the products with the rotation's zero axis add a zero of either sign).
Vector3 TurnedByIdentity(const Vector3& v) {
    return {v.x + 0.f, v.y + 0.f, v.z + 0.f};
}

// An axis scaled to zero cannot be inverted; it yields 0 here instead of an infinity or NaN that
// would spread into local positions and scales.
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    auto div = [](float x, float y) { return std::fabs(y) < 1e-8f ? 0.f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

void Transform::Refresh() const {
    // The same arithmetic as walking up the parents, so cached and fresh values agree to the
    // last bit.
    if (parent_) {
        worldRotation_ = parent_->Rotation() * localRotation_;
        worldScale_ = Vector3::Scale(parent_->LossyScale(), localScale_);
        worldPosition_ = parent_->TransformPoint(localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    stale_ = false;
}

void Transform::MarkSubtreeStale() {
    // A stale transform's descendants are stale already, so the walk stops there.
    stale_ = true;
    ++worldVersion_;
    for (Transform* child : children_)
        if (!child->stale_) child->MarkSubtreeStale();
}

// A placement that comes out as the very bits it already has (an agent standing still puts
// itself where it is, every frame) changes nothing: the kept world values stay good, and
// WorldVersion() stays, so that what mirrors the transform has nothing to look at.
void Transform::SetPosition(const Vector3& world) {
    Vector3 local = parent_ ? parent_->InverseTransformPoint(world) : world;
    if (SameBits(local, localPosition_)) return;
    SetLocalPosition(local);
}

void Transform::SetRotation(const Quaternion& world) {
    Quaternion local = parent_ ? (parent_->Rotation().Inverse() * world).Normalized() : world;
    if (SameBits(local, localRotation_)) return;
    SetLocalRotation(local);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
    Vector3 dir = worldTarget - Position();
    // A target at the transform's own position gives no direction, so the rotation stays as it is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

bool Transform::OnlyMoves() const {
    return SameBits(localRotation_, Quaternion{0, 0, 0, 1}) &&
           SameBits(localScale_, Vector3{1, 1, 1});
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Through this transform's local placement, then each parent's, up to the root. A placement
    // that only moves scales by one (exactly) and turns by the identity (TurnedByIdentity).
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_) {
        if (t->OnlyMoves() && Finite(p))
            p = TurnedByIdentity(p) + t->localPosition_;
        else
            p = t->localRotation_ * Vector3::Scale(t->localScale_, p) + t->localPosition_;
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 d = p - localPosition_;
    // The identity turned back is the identity, and a division by one changes nothing.
    if (OnlyMoves() && Finite(d)) return TurnedByIdentity(d);
    return SafeDivide(localRotation_.Inverse() * d, localScale_);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Leaves the transform in neither list, so SetParent gives it a new place right after, while
// DestroyNow goes on to free the object.
void Transform::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else if (gameObject->GetScene()) {
        gameObject->GetScene()->RemoveRoot(gameObject);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    assert(!parent || !parent->IsChildOf(this));
    bool wasActive = gameObject->ActiveInHierarchy();
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();

    if (parent && parent->gameObject->GetScene() != gameObject->GetScene())
        gameObject->MoveToScene(parent->gameObject->GetScene());
    DetachFromParent();
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else if (gameObject->GetScene())
        gameObject->GetScene()->AddRoot(gameObject);

    MarkMoved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        SetLocalScale(parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale);
    }
    gameObject->OnHierarchyActiveMayHaveChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    if (parent_) {
        list = &parent_->children_;
    } else if (gameObject->GetScene()) {
        return gameObject->GetScene()->RootIndex(gameObject);
    }
    if (!list) return 0;
    return static_cast<int>(std::find(list->begin(), list->end(), this) - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (gameObject->GetScene()) gameObject->GetScene()->SetRootIndex(gameObject, index);
        return;
    }
    auto& list = parent_->children_;
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Meant to lie past the end of the list; the clamp in SetSiblingIndex or SetRootIndex turns it
    // into the last place.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            // The first child with the name is taken and there is no going back: if only the
            // second of two children named A holds B, "A/B" finds nothing. An empty path returns
            // this transform itself.
            if (child->gameObject->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

std::string Transform::Path() const {
    std::string path = gameObject->Name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject->Name() + "/" + path;
    return path;
}

}  // namespace engine
