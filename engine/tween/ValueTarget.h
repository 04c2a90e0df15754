#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Where a value tween reads and writes when no getter and setter are needed: a plain field of
// the tweened type, or a transform's local position, scale or rotation. Reading and writing are
// inline (a store, or the transform's own setter), so the per-frame step of such a tween costs
// no call through a std::function.
template <class T>
class ValueTarget {
  public:
    enum class Kind : std::uint8_t { None, Field, LocalPosition, LocalScale, LocalRotation };

    ValueTarget() = default;
    static ValueTarget Field(T* field) { return ValueTarget(Kind::Field, field); }
    static ValueTarget LocalPosition(Transform* t) requires std::is_same_v<T, Vector3> {
        return ValueTarget(Kind::LocalPosition, t);
    }
    static ValueTarget LocalScale(Transform* t) requires std::is_same_v<T, Vector3> {
        return ValueTarget(Kind::LocalScale, t);
    }
    static ValueTarget LocalRotation(Transform* t) requires std::is_same_v<T, Quaternion> {
        return ValueTarget(Kind::LocalRotation, t);
    }

    explicit operator bool() const { return kind_ != Kind::None; }
    Kind GetKind() const { return kind_; }
    // The field itself for a Field target, else null.
    T* FieldAddress() const { return kind_ == Kind::Field ? static_cast<T*>(where_) : nullptr; }

    T Read() const {
        if constexpr (std::is_same_v<T, Vector3>) {
            if (kind_ == Kind::LocalPosition) return AsTransform()->LocalPosition();
            if (kind_ == Kind::LocalScale) return AsTransform()->LocalScale();
        }
        if constexpr (std::is_same_v<T, Quaternion>) {
            if (kind_ == Kind::LocalRotation) return AsTransform()->LocalRotation();
        }
        return *static_cast<T*>(where_);
    }

    void Write(const T& value) const {
        if constexpr (std::is_same_v<T, Vector3>) {
            if (kind_ == Kind::LocalPosition) return AsTransform()->SetLocalPosition(value);
            if (kind_ == Kind::LocalScale) return AsTransform()->SetLocalScale(value);
        }
        if constexpr (std::is_same_v<T, Quaternion>) {
            if (kind_ == Kind::LocalRotation) return AsTransform()->SetLocalRotation(value);
        }
        *static_cast<T*>(where_) = value;
    }

  private:
    // No place to write to is no target: such a tween does nothing, like one without a setter.
    ValueTarget(Kind kind, void* where) : kind_(where ? kind : Kind::None), where_(where) {}
    Transform* AsTransform() const { return static_cast<Transform*>(where_); }

    Kind kind_ = Kind::None;
    void* where_ = nullptr;
};

}  // namespace engine
