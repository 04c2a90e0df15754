#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// How a body moves.
// - Static: never moves by itself (walls, doors, beds, stations, plots).
// - Kinematic: moved by the game through SetBodyVelocity or SetBodyPose (customers, waiters);
//   it pushes dynamic bodies and is never pushed.
// - Dynamic: moved by the solver from the velocity the game sets (the keeper); blocked by
//   static and kinematic solids.
enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDesc {
    BodyType type = BodyType::Static;
    // Physics uses x and z; y is kept as given and handed back by GetBodyPosition.
    Vector3 position;
    // Turn about +y in degrees; positive turns +z toward +x.
    float yawDegrees = 0;
    // Floor characters do not spin when they bump into things.
    bool fixedRotation = true;
    float linearDamping = 0;
    bool enabled = true;
};

}  // namespace engine
