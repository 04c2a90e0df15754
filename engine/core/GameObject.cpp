/*
 * Holds an object's components and keeps a cached active-in-hierarchy flag for it and its
 * descendants. A change of active state first refreshes the flags of the whole subtree, then walks
 * the same tree to tell the scene which components became active or inactive. Moving to another
 * scene takes the children along.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name)
    : transform(&transform_), transform_(this), name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The back pointers are set before registration, so the scene receives a component that
    // already knows its object.
    c->gameObject = this;
    c->transform = transform;
    components_.push_back(std::move(component));
    if (scene_) scene_->Register(c);
}

void GameObject::MoveToScene(Scene* scene) {
    if (scene_ == scene) return;
    for (auto& c : components_) {
        if (scene_) scene_->Unregister(c.get());
        if (scene) scene->Register(c.get(), /*alreadyAwake=*/true);
    }
    // Runs while scene_ still names the old scene, after the components have changed registration.
    if (scene_ && scene) scene_->HandOver(this, *scene);
    scene_ = scene;
    for (Transform* child : transform->Children()) child->gameObject->MoveToScene(scene);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // The old value must be taken before the flags are recomputed, as it decides whether hooks
    // run.
    bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    OnHierarchyActiveMayHaveChanged(wasActive);
}

void GameObject::OnHierarchyActiveMayHaveChanged(bool wasActive) {
    const Transform* parent = transform->Parent();
    bool parentActive = !parent || parent->gameObject->activeInHierarchy_;
    bool nowActive = activeSelf_ && parentActive;
    // For example, switching on a child under an inactive parent changes activeSelf_ but not the
    // effective state, so no hook runs.
    if (nowActive == wasActive) {
        RefreshActiveInHierarchy(parentActive);
        return;
    }
    // Refreshing first lets a hook that asks about any object in this subtree see the new state.
    RefreshActiveInHierarchy(parentActive);
    if (nowActive)
        Activated();
    else
        Deactivated();
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (Transform* child : transform->Children())
        child->gameObject->RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::Activated() {
    // Checked again at each node, since a hook run higher up may have deactivated or destroyed
    // this object.
    if (!activeInHierarchy_ || destroyRequested_) return;
    // Index loops: a step may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i)
        if (scene_) scene_->ComponentActivated(components_[i].get());
    for (Transform* child : transform->Children())
        if (child->gameObject->activeSelf_) child->gameObject->Activated();
}

void GameObject::Deactivated() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (scene_) scene_->ComponentDeactivated(components_[i].get());
    // A child that is itself switched off was already inactive, so its branch has nothing to
    // report.
    for (Transform* child : transform->Children())
        if (child->gameObject->activeSelf_) child->gameObject->Deactivated();
}

}  // namespace engine
