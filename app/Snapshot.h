#pragma once

#include <string>

namespace engine {
class Scene;
}

// The game's state as one line of JSON, for scripts and tests to read.
namespace Snapshot {
std::string Take(engine::Scene& scene, double seconds);
}
