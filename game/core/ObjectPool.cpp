/*
 * Hands out pooled objects by name through Spawn and takes them back through UnSpawn, using each
 * object's own active flag as the record of whether it is in use. A member pairs a raw pointer
 * with a weak life token, and the token is checked before the pointer is followed, because objects
 * can be destroyed without the pool being told.
 */
#include "game/core/ObjectPool.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"

using engine::GameObject;
using engine::Transform;

ObjectPool& ObjectPool::Instance() {
    static ObjectPool pool;
    return pool;
}

Transform* ObjectPool::Spawn(const std::string& name, const engine::Template* prefab,
                             const engine::Vector3& position, Transform* parent) {
    auto [it, created] = poolsDict.try_emplace(name);
    if (created) names.push_back(name);
    auto& pool = it->second;
    // Destroyed members go first, since the search below calls ActiveSelf on whatever remains.
    std::erase_if(pool, [](const Member& m) { return m.life.expired(); });

    // The last inactive member, so the most recently made spare is reused first.
    GameObject* spare = nullptr;
    for (const Member& member : pool)
        if (!member.object->ActiveSelf()) spare = member.object;

    if (!spare) {
        assert(prefab && prefab->IsValid());
        engine::Scene* scene = parent ? parent->gameObject->GetScene()
                                      : engine::SceneManager::Instance()->ActiveScene();
        // The template is read only on this path, so a pool with a spare ignores `prefab`.
        GameObject* copy = prefab->Instantiate(*scene);
        copy->transform->SetParent(parent, true);
        copy->transform->SetLocalPosition(position);
        pool.push_back({copy, copy->LifeToken()});
        return copy->transform;
    }
    // Placed while still inactive, so activation already finds the new parent and position.
    spare->transform->SetParent(parent, true);
    spare->transform->SetLocalPosition(position);
    spare->SetActive(true);
    return spare->transform;
}

void ObjectPool::UnSpawn(GameObject* go) {
    if (!go || !go->ActiveSelf()) return;
    for (auto& [name, pool] : poolsDict) {
        // A live object at the address of a destroyed member is a stranger.
        auto it = std::find_if(pool.begin(), pool.end(), [go](const Member& m) {
            return m.object == go && !m.life.expired();
        });
        if (it != pool.end()) {
            // An object found in no pool is left active.
            go->SetActive(false);
            return;
        }
    }
}

size_t ObjectPool::PoolSize(const std::string& name) const {
    auto it = poolsDict.find(name);
    if (it == poolsDict.end()) return 0;
    return std::count_if(it->second.begin(), it->second.end(),
                         [](const Member& m) { return !m.life.expired(); });
}

void ObjectPool::Clear() {
    // The objects themselves stay in their scene.
    poolsDict.clear();
    names.clear();
}
