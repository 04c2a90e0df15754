#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PassList.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

// Where in a frame a scene-wide system runs (physics, navigation, tweens, input, rendering).
enum class ScenePhase {
    AfterFixedUpdate,  // once per physics step, after every FixedUpdate
    BeforeUpdate,      // once per frame, before Start and Update
    AfterUpdate,       // once per frame, after Update and the routine pass, before LateUpdate
    AfterLateUpdate,   // once per frame, after LateUpdate (drawing reads the scene here)
};

// A scene: its objects, its component passes in execution order, and its routines.
class Scene {
  public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys the object and its descendants at the end of the frame.
    void Destroy(GameObject* object);

    // While a creation batch is open, components added to objects wait; closing the outermost
    // batch runs every waiting Awake (in execution order), then every OnEnable. Scene building
    // and template copies run inside one, so a component can find its whole tree in Awake.
    void BeginCreation() { ++creationDepth_; }
    void EndCreation();

    // The frame's passes, run by the scene manager in this order.
    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunRoutines() { routines_.ResumeFrameWaits(); }
    void RunEndOfFrame();
    void RunPhase(ScenePhase phase);
    void AddPhaseHook(ScenePhase phase, std::function<void()> hook);

    RoutineScheduler& Routines() { return routines_; }

    // Scene-wide systems (physics, navigation, tweens, input), owned by the scene and found
    // by type. Adding a second one of a type replaces the first.
    template <class T>
    T* AddService(std::unique_ptr<T> service) {
        T* raw = service.get();
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(service));
        return raw;
    }
    template <class T>
    T* Service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    const std::vector<GameObject*>& Roots() const { return roots_; }
    // A path from a root, "Hospital/Area0/Counter1"; inactive objects are found too.
    GameObject* Find(std::string_view path) const;
    // Every object with this name, in hierarchy order (roots in order, each before its
    // children), so the same scene gives the same list wherever its objects lie in memory.
    std::vector<GameObject*> FindAllNamed(std::string_view name) const;
    size_t ObjectCount() const { return objects_.size(); }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : roots_) root->CollectInChildren(out, includeInactive);
        return out;
    }

  private:
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    enum Pass { kFixedUpdate, kUpdate, kLateUpdate, kPassCount };
    static constexpr std::uint8_t kPassBits[kPassCount] = {
        Component::kFixedUpdatePass, Component::kUpdatePass, Component::kLateUpdatePass};

    void Register(Component* c, bool alreadyAwake = false);
    void Unregister(Component* c);
    void ComponentActivated(Component* c);
    void ComponentDeactivated(Component* c);
    void HandOver(GameObject* object, Scene& other);
    void AddRoot(GameObject* object) { roots_.push_back(object); }
    void RemoveRoot(GameObject* object);
    int RootIndex(const GameObject* object) const;
    void SetRootIndex(GameObject* object, int index);
    void MergePending();
    void DestroyNow(GameObject* object);
    void DestroyAll();
    // OnEnable is about to run on `c`: it joins its passes, and if it has not started, it may
    // be ready to.
    void NoteEnabled(Component* c);
    // OnDisable is about to run on `c`: it leaves its passes.
    void NoteDisabled(Component* c);
    // The passes that `c`'s class is known not to have.
    static std::uint8_t UnusedPassesOfClass(const Component* c);
    static void LearnUnusedPass(const Component* c, std::uint8_t bit);
    // Awake, enabled and on an object active in the hierarchy (started or not).
    static bool IsReady(const Component* c);
    template <class Fn>
    void RunPass(Pass pass, std::uint8_t unusedBit, Fn&& step);

    std::string name_;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    // Each pass's switched-on components, by (execution order, creation). A class whose step
    // in a pass turned out to be Component's empty one leaves that pass.
    PassList passes_[kPassCount];
    std::vector<Component*> joining_;    // MergePending's list of one pass's newcomers
    std::vector<Component*> unstarted_;  // by (execution order, creation)
    std::vector<Component*> pending_;    // added since the last pass
    std::vector<Component*> awakeQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<std::function<void()>> hooks_[4];
    RoutineScheduler routines_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    uint64_t nextSequence_ = 1;
    int creationDepth_ = 0;
    bool hasNullEntries_ = false;
    // Some component may be ready to start: one was added or enabled since the last Start
    // pass. Without it the Start pass has nothing to do.
    bool startDue_ = false;
};

}  // namespace engine
