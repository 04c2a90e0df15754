#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// A scene loading in the background. It is built one stage a frame, its progress climbing from 0
// below 0.9; once every stage is built it reports 0.9 and holds there until
// `allowSceneActivation` is set, and the next frame then replaces the active scene with it.
struct AsyncOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// The game's scenes and its main loop: one call of Frame() is one frame.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;
    // A scene built in steps: the plan is made for the new scene, then its stages run in order,
    // one a frame when loading in the background (all at once for LoadScene).
    using Stage = std::function<void()>;
    using StagedBuilder = std::function<std::vector<Stage>(Scene&)>;

    // The progress a background load reports once every stage is built.
    static constexpr float kBuiltProgress = 0.9f;

    SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // The one scene manager of the process, or none.
    static SceneManager* Instance() { return instance_; }

    void RegisterScene(const std::string& name, Builder builder);
    void RegisterStagedScene(const std::string& name, StagedBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
    // Replaces the active scene at once. Returns null for an unknown scene name.
    Scene* LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene* ActiveScene() const { return active_.get(); }
    // Holds the objects that survive scene changes.
    Scene& PersistentScene() { return persistent_; }
    void DontDestroyOnLoad(GameObject* root);

    // Advances the clock by `realDt` seconds and runs every pass of one frame.
    void Frame(float realDt);

  private:
    void Activate(std::unique_ptr<Scene> scene);
    void AdvanceLoading();
    template <class Fn>
    void ForEachScene(Fn&& fn);

    static inline SceneManager* instance_ = nullptr;
    std::map<std::string, StagedBuilder> builders_;
    Scene persistent_{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> loading_;
    std::shared_ptr<AsyncOperation> loadingOp_;
    std::vector<Stage> loadingStages_;
    size_t stagesBuilt_ = 0;
    float fixedAccumulator_ = 0;
};

}  // namespace engine
