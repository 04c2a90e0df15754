#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/core/ObjectPool.h"
#include "game/player/DragController.h"
#include "game/player/JoystickFinger.h"
#include "game/player/JoystickHud.h"
#include "game/player/PlayerManager.h"
#include "game/scenes/GameScenes.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.f / 60;
constexpr int kStack = 30;

// The real clinic, started on a fresh data directory, with the keeper back at its start in the
// Hospital carrying `stack` pills that it fetched at the pill station.
class Clinic {
  public:
    explicit Clinic(int stack) {
        dir_ = std::filesystem::temp_directory_path() / "critter-bench-keeper";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Storage::Open(dir_);
        engine::Time::Reset();
        engine::TweenManager::Global().Clear();
        ObjectPool::Instance().Clear();
        scenes_ = std::make_unique<engine::SceneManager>();
        if (!GameScenes::Register(*scenes_, GameScenes::FindAssetsDirectory(""), error) ||
            !scenes_->LoadScene("Main"))
            return;
        scenes_->Frame(0);
        keeper = PlayerManager::Instance();
        engine::GameObject* knobObject = scenes_->ActiveScene()->Find(JoystickHud::kKnobPath);
        knob = knobObject ? knobObject->GetComponent<DragController>() : nullptr;
        engine::GameObject* station = scenes_->ActiveScene()->Find(kPillStation);
        if (!keeper || !knob || !station) {
            error = "the clinic has no keeper, joystick or pill station";
            return;
        }
        Vector3 start = keeper->transform->Position();
        Put(station->transform->Position());
        for (int i = 0; i < 60 * 60 && static_cast<int>(keeper->commodityList.size()) < stack; ++i)
            Frame();
        Put(start);
        keeper->transform->SetRotation(engine::Quaternion::Identity());
        for (int i = 0; i < 60; ++i) Frame();  // the last pills land
        if (static_cast<int>(keeper->commodityList.size()) != stack)
            error = "the keeper fetched " + std::to_string(keeper->commodityList.size()) +
                    " pills, not " + std::to_string(stack);
    }
    ~Clinic() {
        finger_.Lift(events_);
        scenes_.reset();
        ObjectPool::Instance().Clear();
        engine::TweenManager::Global().Clear();
        engine::Storage::Close();
        std::filesystem::remove_all(dir_);
    }

    void Frame() { scenes_->Frame(kFrame); }
    // Holds the finger dragged toward `direction` (screen, +y up).
    bool Steer(Vector2 direction) { return finger_.Hold(events_, *knob, direction, error); }

    std::string error;
    PlayerManager* keeper = nullptr;
    DragController* knob = nullptr;

  private:
    static constexpr const char* kPillStation = "Hospital/Mode/StationPILL/PickPoint";

    void Put(Vector3 at) {
        keeper->transform->SetPosition({at.x, 0, at.z});
        keeper->rigid->SyncToTransform();
        Frame();
    }

    std::filesystem::path dir_;
    engine::EventSystem events_;
    std::unique_ptr<engine::SceneManager> scenes_;
    JoystickFinger finger_;
};

// One frame of the whole clinic while the keeper walks a circle of radius 2 (the drag turns at
// 4.5 rad/s) in the Hospital's first room, clear of the stations, with 30 pills on its tray.
void BM_FrameKeeperWalkingWith30Commodities(benchmark::State& state) {
    Clinic clinic(kStack);
    if (!clinic.error.empty()) {
        state.SkipWithError(clinic.error.c_str());
        return;
    }
    constexpr float kTurnPerFrame = 4.5f * kFrame;
    float heading = 1.5707964f;  // up the screen, as the keeper faces at its start
    Vector3 from = clinic.keeper->transform->Position();
    double walked = 0;
    for (auto _ : state) {
        heading += kTurnPerFrame;
        if (!clinic.Steer({std::cos(heading), std::sin(heading)})) break;
        clinic.Frame();
        Vector3 at = clinic.keeper->transform->Position();
        walked += Vector3::Distance(at, from);
        from = at;
    }
    if (!clinic.error.empty()) state.SkipWithError(clinic.error.c_str());
    if (clinic.keeper->commodityList.size() != kStack)
        state.SkipWithError("the keeper walked into a station");
    // 9 units/s is 0.15 a frame: the proof that it walked rather than stood against something.
    state.counters["walked/frame"] = benchmark::Counter(walked / state.iterations());
}
BENCHMARK(BM_FrameKeeperWalkingWith30Commodities)->Unit(benchmark::kMicrosecond);

// The same clinic with the keeper standing empty-handed: what the walk and the stack add.
void BM_FrameKeeperStandingEmptyHanded(benchmark::State& state) {
    Clinic clinic(0);
    if (!clinic.error.empty()) {
        state.SkipWithError(clinic.error.c_str());
        return;
    }
    for (auto _ : state) clinic.Frame();
}
BENCHMARK(BM_FrameKeeperStandingEmptyHanded)->Unit(benchmark::kMicrosecond);

}  // namespace
