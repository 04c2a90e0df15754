#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Transform;

// A copyable object tree: a name and the recipe that builds the tree under a fresh root.
// Every copy is built anew, so copies share nothing; the recipe runs inside a creation batch,
// so the copy's components wake only once the whole tree exists.
class Template {
  public:
    using Recipe = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Recipe recipe)
        : name_(std::move(name)), recipe_(std::move(recipe)) {}

    const std::string& Name() const { return name_; }
    bool IsValid() const { return static_cast<bool>(recipe_); }

    // A new active copy named after the template, a root of `scene` at the template's own
    // placement, or under `parent` (keeping the local placement) when one is given.
    GameObject* Instantiate(Scene& scene, Transform* parent = nullptr) const;

  private:
    std::string name_;
    Recipe recipe_;
};

}  // namespace engine
