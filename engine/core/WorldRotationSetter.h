#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/Transform.h"

namespace engine {

// Sets a transform's world rotation, as Transform::SetRotation does, and skips the work when it
// would change nothing: the same rotation asked for, the parent's placement unchanged since
// (its WorldVersion), and the transform's own local rotation still the one set last time. The
// local rotation is then already what SetRotation would compute, to the last bit, so something
// that turns to face the camera every frame costs a few comparisons while it and the camera
// keep still.
class WorldRotationSetter {
  public:
    void Set(Transform& transform, const Quaternion& world) {
        const Transform* parent = transform.Parent();
        if (set_ && parent == parent_ && (!parent || parent->WorldVersion() == parentVersion_) &&
            Bits(world) == world_ && Bits(transform.LocalRotation()) == local_)
            return;
        transform.SetRotation(world);
        set_ = true;
        parent_ = parent;
        // Read after SetRotation, which brought the parent's world values up to date.
        parentVersion_ = parent ? parent->WorldVersion() : 0;
        world_ = Bits(world);
        local_ = Bits(transform.LocalRotation());
    }

    // Gives `transform` the local rotation `turned` has: what Set would give it, worked out once,
    // when the two share their parent and `turned` was just Set to the same world rotation.
    static void SetLike(Transform& transform, const Transform& turned) {
        Quaternion local = turned.LocalRotation();
        if (Bits(transform.LocalRotation()) != Bits(local)) transform.SetLocalRotation(local);
    }

  private:
    using QuaternionBits = std::array<std::uint32_t, 4>;
    static QuaternionBits Bits(const Quaternion& q) { return std::bit_cast<QuaternionBits>(q); }

    const Transform* parent_ = nullptr;
    std::uint32_t parentVersion_ = 0;
    QuaternionBits world_{};
    QuaternionBits local_{};
    bool set_ = false;
};

}  // namespace engine
