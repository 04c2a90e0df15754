#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of a scene: a name, a tag, a layer, an active flag, a transform and components.
// Objects are made and owned by their scene (Scene::CreateObject) and destroyed through it.
class GameObject {
  public:
    GameObject(Scene* scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Transform* const transform;
    std::string tag = "Untagged";
    int layer = 0;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Expires when the object is destroyed: tweens and callbacks hold it to know the object
    // still lives before they touch it.
    std::weak_ptr<void> LifeToken() const { return life_; }
    bool IsDestroyed() const { return destroyRequested_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }

    // Searches this object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform->Children())
            if (T* t = child->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    // Searches this object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform; t; t = t->Parent())
            if (T* c = t->gameObject->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class SceneManager;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (Transform* child : transform->Children())
            child->gameObject->CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void MoveToScene(Scene* scene);
    // Recomputes the cached hierarchy flag of this subtree and runs OnEnable / OnDisable.
    void OnHierarchyActiveMayHaveChanged(bool wasActive);
    void RefreshActiveInHierarchy(bool parentActive);
    void Activated();
    void Deactivated();

    Transform transform_;
    std::string name_;
    Scene* scene_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
