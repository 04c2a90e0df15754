#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

// Placement of a scene object relative to its parent, and its place among its siblings.
// World values are derived from the parents' and kept until a change to this transform or to
// one of its ancestors marks them stale (a stale transform's descendants are all stale too);
// the next read computes them again, exactly as walking up the parents would.
class Transform {
  public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* const gameObject;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        MarkMoved();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        MarkMoved();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        MarkMoved();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 Position() const {
        if (stale_) Refresh();
        return worldPosition_;
    }
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const {
        if (stale_) Refresh();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }
    // World scale, ignoring any skew from rotated non-uniform parents.
    Vector3 LossyScale() const {
        if (stale_) Refresh();
        return worldScale_;
    }
    // Changes whenever the world placement may have changed since it was last read, so a
    // system that mirrors it (a physics body) can skip the transforms that kept still.
    std::uint32_t WorldVersion() const { return worldVersion_; }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3::Up());

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }

    Transform* Parent() const { return parent_; }
    // Re-parents; with `worldPositionStays` the world position, rotation and scale are kept,
    // otherwise the local values are kept. A null parent makes it a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    const std::vector<Transform*>& Children() const { return children_; }
    // Makes room for `count` children, so that adding that many allocates nothing.
    void ReserveChildren(int count) { children_.reserve(static_cast<size_t>(count)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A descendant by a path of names, "Canvas/Progress"; inactive objects are found too.
    Transform* Find(std::string_view path) const;
    // The object's path from its scene root, "Hospital/Area0/Counter1".
    std::string Path() const;

  private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    // This transform's world values, and so its descendants', are stale.
    void MarkMoved() {
        if (!stale_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    void Refresh() const;
    // No turn (the identity, bit for bit) and a scale of one: the local placement only moves.
    bool OnlyMoves() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::One();
    mutable bool stale_ = true;
    std::uint32_t worldVersion_ = 0;
};

}  // namespace engine
