/*
 * Owns a scene's objects and takes their components from creation through their callbacks to
 * destruction. Register puts a newcomer in pending_, and MergePending later sorts it into the pass
 * lists and unstarted_, ahead of the next pass. RunStart gives a component its Start, without
 * which the update passes skip it. The flag onEnableCalled_ links these steps: it is set just
 * before OnEnable, cleared just before OnDisable, and decides whether a component runs. Destroy
 * only queues an object, and RunEndOfFrame tears it down.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <typeindex>
#include <unordered_map>

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Done in the destructor's body, while the pass lists, routines and services still exist for
    // the OnDisable and OnDestroy calls to use.
    DestroyAll();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(this, std::move(name));
    GameObject* object = owned.get();
    objects_.emplace(object, std::move(owned));
    roots_.push_back(object);
    if (parent) object->transform->SetParent(parent, false);
    return object;
}

void Scene::Register(Component* c, bool alreadyAwake) {
    c->sequence_ = nextSequence_++;
    c->order_ = c->ExecutionOrder();
    pending_.push_back(c);
    startDue_ = true;
    if (alreadyAwake) return;
    // Inside a batch the component waits for EndCreation. Outside one it wakes at once if its
    // object is active; otherwise Awake waits for a later ComponentActivated.
    if (creationDepth_ > 0) {
        awakeQueue_.push_back(c);
    } else if (c->gameObject->ActiveInHierarchy()) {
        ComponentActivated(c);
    }
}

namespace {

// Shared by all scenes and kept for the whole run, so a class found to lack a step is left out of
// that pass for its later instances too.
std::unordered_map<std::type_index, std::uint8_t>& UnusedByClass() {
    static std::unordered_map<std::type_index, std::uint8_t> known;
    return known;
}

}  // namespace

std::uint8_t Scene::UnusedPassesOfClass(const Component* c) {
    auto it = UnusedByClass().find(std::type_index(typeid(*c)));
    return it == UnusedByClass().end() ? 0 : it->second;
}

void Scene::LearnUnusedPass(const Component* c, std::uint8_t bit) {
    UnusedByClass()[std::type_index(typeid(*c))] |= bit;
}

void Scene::NoteEnabled(Component* c) {
    if (!c->started_) startDue_ = true;
    if (!c->inPasses_) return;  // MergePending places it
    for (int pass = 0; pass < kPassCount; ++pass)
        if (!(c->unusedPasses_ & kPassBits[pass])) passes_[pass].Add(c);
}

void Scene::NoteDisabled(Component* c) {
    if (!c->inPasses_) return;
    for (PassList& list : passes_) list.Remove(c);
}

void Scene::Unregister(Component* c) {
    auto forget = [this, c](std::vector<Component*>& list) {
        // Slots are nulled rather than erased because RunStart may be walking unstarted_ by index.
        // MergePending removes the nulls from unstarted_ and pending_, and EndCreation those from
        // awakeQueue_.
        for (auto& entry : list)
            if (entry == c) {
                entry = nullptr;
                hasNullEntries_ = true;
            }
    };
    NoteDisabled(c);
    c->inPasses_ = false;
    forget(unstarted_);
    forget(pending_);
    forget(awakeQueue_);
    routines_.StopAll(c);
}

void Scene::ComponentActivated(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        if (creationDepth_ > 0) return;  // the batch wakes it
        c->awoken_ = true;
        c->Awake();
    }
    // Checked after Awake, which may itself have disabled the component or deactivated its object.
    // The flag is set before OnEnable runs, so a nested activation cannot call it twice.
    if (c->enabled_ && !c->onEnableCalled_ && c->gameObject->ActiveInHierarchy()) {
        c->onEnableCalled_ = true;
        NoteEnabled(c);
        c->OnEnable();
    }
}

void Scene::ComponentDeactivated(Component* c) {
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        NoteDisabled(c);
        c->OnDisable();
    }
    // Comes after OnDisable, so a routine started there is stopped as well.
    routines_.StopAll(c);
}

void Scene::EndCreation() {
    if (--creationDepth_ > 0) return;
    std::vector<Component*> batch;
    // Swapping the queue out lets an Awake below open a batch of its own without disturbing this
    // one.
    batch.swap(awakeQueue_);
    std::erase(batch, nullptr);
    std::stable_sort(batch.begin(), batch.end(),
                     [](auto* a, auto* b) { return a->order_ < b->order_; });
    for (Component* c : batch) {
        // Components on inactive objects drop out of the batch and get their Awake when they are
        // activated.
        if (c->destroyed_ || c->awoken_ || !c->gameObject->ActiveInHierarchy()) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (Component* c : batch) {
        // Everything is tested again, since any Awake or OnEnable in the batch may have switched
        // this component on or off.
        if (c->destroyed_ || !c->awoken_ || !c->enabled_ || c->onEnableCalled_) continue;
        if (!c->gameObject->ActiveInHierarchy()) continue;
        c->onEnableCalled_ = true;
        NoteEnabled(c);
        c->OnEnable();
    }
}

void Scene::MergePending() {
    if (hasNullEntries_) {
        std::erase(unstarted_, nullptr);
        std::erase(pending_, nullptr);
        hasNullEntries_ = false;
    }
    if (pending_.empty()) return;
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](auto* a, auto* b) { return a->order_ < b->order_; });
    for (Component* c : pending_) c->unusedPasses_ |= UnusedPassesOfClass(c);
    // Only the switched-on ones join their passes now; the others join when switched on.
    for (int pass = 0; pass < kPassCount; ++pass) {
        joining_.clear();
        for (Component* c : pending_)
            if (c->onEnableCalled_ && !c->destroyed_ && !(c->unusedPasses_ & kPassBits[pass]))
                joining_.push_back(c);
        passes_[pass].AddSorted(joining_);
    }
    size_t middle = unstarted_.size();
    for (Component* c : pending_) {
        c->inPasses_ = true;
        if (!c->started_) unstarted_.push_back(c);
    }
    // Both halves are already sorted, so a merge is enough. With (order, sequence) pairs,
    // unstarted (0,1), (10,2) and newcomer (0,3) give (0,1), (0,3), (10,2).
    std::inplace_merge(unstarted_.begin(), unstarted_.begin() + static_cast<std::ptrdiff_t>(middle),
                       unstarted_.end(), [](const Component* a, const Component* b) {
                           if (a->order_ != b->order_) return a->order_ < b->order_;
                           return a->sequence_ < b->sequence_;
                       });
    pending_.clear();
}

bool Scene::IsReady(const Component* c) {
    return !c->destroyed_ && c->enabled_ && c->awoken_ && c->gameObject->ActiveInHierarchy();
}

template <class Fn>
void Scene::RunPass(Pass pass, std::uint8_t unusedBit, Fn&& step) {
    MergePending();
    // Components added during the pass wait in pending_ for the next one.
    passes_[pass].Run([&](Component* c) {
        // A component is in its passes only while switched on (its OnEnable ran and its
        // OnDisable has not: enabled, awake, not destroyed, its object active in the
        // hierarchy), so that flag, beside started_, says it is ready without reading its object.
        assert(c->onEnableCalled_ == IsReady(c));
        // A component that has not started keeps its place but is skipped, so its first step in
        // any pass comes after its Start.
        if (!c->started_ || !c->onEnableCalled_) return true;
        step(c);
        // The bit is looked at after the step because the step is what can set it. Components
        // already marked were not added to this pass by MergePending or NoteEnabled.
        if (!(c->unusedPasses_ & unusedBit)) return true;
        LearnUnusedPass(c, unusedBit);
        return false;
    });
}

void Scene::RunFixedUpdate() {
    RunPass(kFixedUpdate, Component::kFixedUpdatePass, [](Component* c) { c->FixedUpdate(); });
    RunPhase(ScenePhase::AfterFixedUpdate);
}

void Scene::RunStart() {
    if (!startDue_) return;
    // Cleared before the loop, so a component added or enabled by some Start sets it again and is
    // looked at in the next Start pass.
    startDue_ = false;
    MergePending();
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        // Switched on is ready, as in the passes: the pooled objects waiting here switched off
        // cost no look at their objects.
        assert(!c || c->onEnableCalled_ == IsReady(c));
        if (!c || !c->onEnableCalled_) continue;
        // The slot is emptied before Start runs, which keeps the indices steady and ensures a
        // single Start. Components that are switched off stay listed for later.
        unstarted_[i] = nullptr;
        hasNullEntries_ = true;
        c->started_ = true;
        c->Start();
    }
}

void Scene::RunUpdate() {
    RunPass(kUpdate, Component::kUpdatePass, [](Component* c) { c->Update(); });
}

void Scene::RunLateUpdate() {
    RunPass(kLateUpdate, Component::kLateUpdatePass, [](Component* c) { c->LateUpdate(); });
}

void Scene::RunEndOfFrame() {
    routines_.ResumeEndOfFrameWaits();
    // Destroying may destroy more (OnDestroy of one object destroying another).
    while (!destroyQueue_.empty()) {
        // The queue is taken out first, as OnDestroy may call Destroy and add to destroyQueue_;
        // the outer loop then picks those up within the same frame.
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        for (GameObject* object : queue)
            if (objects_.count(object)) DestroyNow(object);
    }
}

void Scene::RunPhase(ScenePhase phase) {
    auto& hooks = hooks_[static_cast<int>(phase)];
    for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void Scene::AddPhaseHook(ScenePhase phase, std::function<void()> hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyRequested_ || object->scene_ != this) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        for (Transform* child : o->transform->Children()) stack.push_back(child->gameObject);
    }
    // The whole subtree is marked but only its top is queued. DestroyNow gathers the descendants
    // afresh, so children attached in the meantime go too.
    destroyQueue_.push_back(object);
}

void Scene::DestroyNow(GameObject* object) {
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (Transform* child : o->transform->Children()) stack.push_back(child->gameObject);
    }
    // Teardown goes in stages over the whole subtree: every OnDisable, then every OnDestroy, then
    // the freeing. Callbacks can therefore still reach the other objects of the subtree.
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                NoteDisabled(c.get());
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
            Unregister(c.get());
        }
    }
    object->transform->DetachFromParent();
    // All links within the subtree are cut before the first object is freed, so none is left
    // pointing at a freed transform.
    for (GameObject* o : subtree) {
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
        o->transform_.MarkMoved();
        o->life_.reset();
    }
    for (GameObject* o : subtree) objects_.erase(o);
}

void Scene::DestroyAll() {
    // A copy, because callbacks and detaching may change roots_ during the loops.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots) root->destroyRequested_ = true;
    for (GameObject* root : roots)
        if (objects_.count(root)) DestroyNow(root);
    objects_.clear();
    roots_.clear();
}

void Scene::HandOver(GameObject* object, Scene& other) {
    auto it = objects_.find(object);
    if (it == objects_.end()) return;
    // Only ownership moves, so pointers to the object stay valid. Its descendants remain in this
    // scene's objects_ unless they are handed over themselves.
    other.objects_.emplace(object, std::move(it->second));
    objects_.erase(it);
    if (!object->transform->Parent()) {
        RemoveRoot(object);
        other.AddRoot(object);
    }
}

void Scene::RemoveRoot(GameObject* object) {
    std::erase(roots_, object);
}

int Scene::RootIndex(const GameObject* object) const {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    // Gives the number of roots when the object is not one of them.
    return static_cast<int>(it - roots_.begin());
}

void Scene::SetRootIndex(GameObject* object, int index) {
    std::erase(roots_, object);
    // Clamped after the removal: with roots A, B, C, moving A to index 5 leaves two roots, so the
    // index becomes 2 and the order B, C, A.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, object);
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root;
        // Roots may share a name, so a failed lookup under one goes on to the next. For
        // "Hospital/Area0/Counter1" the root is "Hospital" and the rest "Area0/Counter1".
        if (Transform* t = root->transform->Find(path.substr(slash + 1))) return t->gameObject;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllNamed(std::string_view name) const {
    std::vector<GameObject*> out;
    std::vector<const Transform*> stack;
    // Pushed in reverse so that the stack pops them in order: roots R1 (children a, b) and R2 are
    // visited as R1, a, b, R2.
    for (auto root = roots_.rbegin(); root != roots_.rend(); ++root)
        stack.push_back((*root)->transform);
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject->Name() == name) out.push_back(t->gameObject);
        const std::vector<Transform*>& children = t->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.push_back(*child);
    }
    return out;
}

}  // namespace engine
