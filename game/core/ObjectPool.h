#pragma once

#include <memory>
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
// play once every pool has reached its largest size. A member destroyed with its scene (or on
// its own) drops out of its pool, so a pool never hands out or touches a destroyed object.
class ObjectPool {
  public:
    static ObjectPool& Instance();

    // Takes an object from the pool `name`, or copies `prefab`, and places it under `parent`
    // (a top-level object when null) at local `position`.
    engine::Transform* Spawn(const std::string& name, const engine::Template* prefab,
                             const engine::Vector3& position, engine::Transform* parent);
    void UnSpawn(engine::GameObject* go);

    // How many live objects the pool holds, in use or not (0 for an unknown pool).
    size_t PoolSize(const std::string& name) const;
    const std::vector<std::string>& Names() const { return names; }

    // Forgets every pool and its name, so tests and tools start from no pools at all.
    void Clear();

  private:
    ObjectPool() = default;

    struct Member {
        engine::GameObject* object;
        std::weak_ptr<void> life;  // expires when the object is destroyed
    };

    std::unordered_map<std::string, std::vector<Member>> poolsDict;
    std::vector<std::string> names;
};
