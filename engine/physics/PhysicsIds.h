#pragma once

#include <cstdint>

namespace engine {

// Handles into one PhysicsWorld. They are never reused, so a stale handle only misses.
enum class BodyId : std::uint32_t { None = 0 };
enum class ColliderId : std::uint32_t { None = 0 };

}  // namespace engine
