/*
 * Measures a frame with 1000 busy components and a single change to the gold balance with storage
 * open. Each benchmark builds a small "Main" scene and runs one frame before its timed loop, so
 * that loading and first-frame work stay out of the figures. Time, tweens and storage are shared
 * by the whole process, so the benchmarks reset or close what they use.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameManager.h"

using namespace engine;

namespace {

// Bobs up and down with a tween and counts with a routine, like most of the game's objects.
class Busy : public Component {
  public:
    int ticks = 0;

  protected:
    void Start() override {
        // Endless loops keep the tween alive however many frames are timed, and Yoyo brings the
        // object back down instead of letting it climb.
        TransformTweens::LocalMove(transform, {0, 1, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        StartRoutine(Count());
    }
    void Update() override { ++ticks; }

  private:
    Routine Count() {
        for (;;) {
            // At 60 frames a second this wait spans about six frames, so in most of them the
            // routine is only waiting.
            co_await WaitForSeconds{0.1f};
            ++ticks;
        }
    }
};

void BM_FrameOf1000BusyComponents(benchmark::State& state) {
    Time::Reset();
    TweenManager::Global().Clear();
    SceneManager manager;
    manager.RegisterScene("Main", [](Scene& s) {
        for (int i = 0; i < 1000; ++i) s.CreateObject("busy")->AddComponent<Busy>();
    });
    manager.LoadScene("Main");
    manager.Frame(1.f / 60);
    for (auto _ : state) manager.Frame(1.f / 60);
    // These tweens never finish and their manager outlives the scene, so they are cleared before
    // the objects they move are destroyed.
    TweenManager::Global().Clear();
}
BENCHMARK(BM_FrameOf1000BusyComponents)->Unit(benchmark::kMicrosecond);

void BM_AddGoldCoinNum(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "critter-bench-gold";
    // A balance saved by an interrupted run could otherwise carry over into this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Storage::Open(dir);
    {
        Time::Reset();
        SceneManager manager;
        manager.RegisterScene(
            "Main", [](Scene& s) { s.CreateObject("Managers")->AddComponent<GameManager>(); });
        manager.LoadScene("Main");
        manager.Frame(0);
        GameManager* gm = GameManager::Instance();
        for (auto _ : state) gm->AddGoldCoinNum(3);
    }
    // The inner scope has already destroyed the scene manager, so its objects are gone before
    // storage closes and the folder is deleted.
    Storage::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AddGoldCoinNum)->Unit(benchmark::kMicrosecond);

}  // namespace
