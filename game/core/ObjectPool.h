#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

// Named pools of copies of one template each. Taking reuses an inactive member or makes a new
// copy; returning only deactivates. Pools only grow, so nothing is made or destroyed in steady
// play once every pool has reached its largest size.
class ObjectPool {
  public:
    static ObjectPool& Instance();

    // Takes an object from the pool `name`, or copies `prefab`, and places it under `parent`
    // (a top-level object when null) at local `position`.
    engine::Transform* Spawn(const std::string& name, const engine::Template* prefab,
                             const engine::Vector3& position, engine::Transform* parent);
    void UnSpawn(engine::GameObject* go);

    // How many objects the pool has made, in use or not (0 for an unknown pool).
    size_t PoolSize(const std::string& name) const;
    const std::vector<std::string>& Names() const { return names; }

    // Forgets every pool; for a new game scene in tests and tools, whose objects the old
    // pools pointed into.
    void Clear();

  private:
    ObjectPool() = default;

    std::unordered_map<std::string, std::vector<engine::GameObject*>> poolsDict;
    std::vector<std::string> names;
};
