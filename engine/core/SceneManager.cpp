/*
 * Keeps the scene builders by name, replaces the active scene and runs the passes of a frame. Both
 * ways to load begin with a scene in creation and a plan of stages: LoadScene runs the plan at
 * once, while LoadSceneAsync leaves it to AdvanceLoading, which Frame calls before its passes.
 * Either path ends in Activate. Each pass visits the persistent scene first, then the active one
 * if there is one.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

SceneManager::SceneManager() {
    instance_ = this;
}

SceneManager::~SceneManager() {
    loading_.reset();
    active_.reset();
    if (instance_ == this) instance_ = nullptr;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    RegisterStagedScene(name, [builder = std::move(builder)](Scene& scene) {
        // The stage holds the scene by reference, so it must run while that scene is alive.
        return std::vector<Stage>{[builder, &scene] { builder(scene); }};
    });
}

void SceneManager::RegisterStagedScene(const std::string& name, StagedBuilder builder) {
    builders_[name] = std::move(builder);
}

Scene* SceneManager::LoadScene(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("error: no scene named \"%s\"", name.c_str());
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(name);
    scene->BeginCreation();
    for (Stage& stage : it->second(*scene)) stage();
    Activate(std::move(scene));
    return active_.get();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("error: no scene named \"%s\"", name.c_str());
        return op;
    }
    // Built over the next frames but held: its components wake only when it becomes the
    // active scene.
    loading_ = std::make_unique<Scene>(name);
    loading_->BeginCreation();
    loadingStages_ = it->second(*loading_);
    stagesBuilt_ = 0;
    op->progress = loadingStages_.empty() ? kBuiltProgress : 0.f;
    loadingOp_ = op;
    return op;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    // The old scene is gone before the new one takes the slot, and EndCreation comes last, so
    // components that wake there already see the new scene as ActiveScene().
    active_.reset();
    active_ = std::move(scene);
    active_->EndCreation();
}

void SceneManager::AdvanceLoading() {
    if (!loading_ || !loadingOp_) return;
    if (stagesBuilt_ < loadingStages_.size()) {
        loadingStages_[stagesBuilt_++]();
        // Below 0.9 until the last stage is built: 0.9 says the scene is ready to activate.
        size_t total = loadingStages_.size();
        // Three stages give about 0.3, 0.6, then exactly 0.9; the cap keeps rounding from reaching
        // 0.9 early.
        loadingOp_->progress = stagesBuilt_ == total
                                   ? kBuiltProgress
                                   : std::min(kBuiltProgress * stagesBuilt_ / total,
                                              std::nextafter(kBuiltProgress, 0.f));
        return;
    }
    if (!loadingOp_->allowSceneActivation) return;
    loadingStages_.clear();
    // Both members are emptied before Activate wakes components, so a load they start is not
    // overwritten here.
    auto op = std::move(loadingOp_);
    Activate(std::move(loading_));
    op->progress = 1;
    op->isDone = true;
}

void SceneManager::DontDestroyOnLoad(GameObject* root) {
    if (!root || root->transform->Parent()) return;
    root->MoveToScene(&persistent_);
}

template <class Fn>
void SceneManager::ForEachScene(Fn&& fn) {
    fn(persistent_);
    if (active_) fn(*active_);
}

void SceneManager::Frame(float realDt) {
    Time::frameCount++;
    Time::unscaledDeltaTime = realDt;
    Time::unscaledTime += realDt;
    Time::deltaTime = realDt * Time::timeScale;
    Time::time += Time::deltaTime;

    // Loading comes first, so a scene activated now gets all of this frame's passes.
    AdvanceLoading();

    ForEachScene([](Scene& s) { s.RunPhase(ScenePhase::BeforeUpdate); });
    ForEachScene([](Scene& s) { s.RunStart(); });

    // Physics steps at its own fixed rate, catching up with game time.
    float frameDelta = Time::deltaTime;
    fixedAccumulator_ += frameDelta;
    // With a 0.02 step, a 0.05 frame runs two steps and carries 0.01 over. The small tolerance
    // lets a remainder that rounding left just short of a step still count.
    while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-6f) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::inFixedStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        ForEachScene([](Scene& s) { s.RunFixedUpdate(); });
        Time::inFixedStep = false;
    }
    // The steps overwrote deltaTime, and the later passes need the frame's own value.
    Time::deltaTime = frameDelta;

    ForEachScene([](Scene& s) { s.RunUpdate(); });
    ForEachScene([](Scene& s) { s.RunRoutines(); });
    TweenManager::Global().Update(Time::deltaTime, Time::unscaledDeltaTime);
    ForEachScene([](Scene& s) { s.RunPhase(ScenePhase::AfterUpdate); });
    ForEachScene([](Scene& s) { s.RunLateUpdate(); });
    ForEachScene([](Scene& s) { s.RunPhase(ScenePhase::AfterLateUpdate); });
    ForEachScene([](Scene& s) { s.RunEndOfFrame(); });
}

}  // namespace engine
