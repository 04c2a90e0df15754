#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// How far a node is moved away from its rest pose: shifted by `position` (in its parent's
// space), turned by `rotation` after its rest rotation, and scaled by `scale` per axis. The
// default value leaves the node at rest.
struct NodePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();

    static NodePose Blend(const NodePose& a, const NodePose& b, float t) {
        return {Vector3::Lerp(a.position, b.position, t),
                Quaternion::Slerp(a.rotation, b.rotation, t), Vector3::Lerp(a.scale, b.scale, t)};
    }
};

}  // namespace engine
