#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/player/PlayerManager.h"
#include "tests/game/support/ClinicScene.h"
#include "tests/support/TestStorage.h"

namespace testsupport {

// The game tests' clinic (tests/data/layouts/clinic.json, built by the game's own builder) on a
// data folder of the test's own, stepped by hand in frames of `frame` seconds. The keeper starts
// alone on the yard at the origin, far from both shops.
class ClinicTest : public ::testing::Test {
  protected:
    TestStorage storage;  // first made, last gone
    ClinicScene clinic;

    void SetUp() override {
        engine::Time::Reset();
        engine::Random::InitState(1234);
        ObjectPool::Instance().Clear();
    }
    void TearDown() override { Close(); }

    // Builds the clinic from `clinic.layout` and runs its first frame.
    void StartClinic() {
        clinic.Start();
        scene = clinic.scene;
        gm = GameManager::Instance();
        keeper = PlayerManager::Instance();
    }
    // The game closes; the stores keep what it wrote.
    void Close() {
        clinic.Close();
        scene = nullptr;
        gm = nullptr;
        keeper = nullptr;
    }

    void Run(float seconds) {
        int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) clinic.Frame(frame);
    }
    // Runs until `done` holds, at most `limit` seconds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float limit = 30) {
        for (float t = 0; t < limit; t += frame) {
            if (done()) return true;
            clinic.Frame(frame);
        }
        return done();
    }

    // Puts the keeper down at a floor point; its contacts and triggers follow on the next
    // physics step.
    void MoveKeeper(const engine::Vector3& p) {
        keeper->transform->SetPosition({p.x, 0, p.z});
        if (auto* body = keeper->gameObject->GetComponent<engine::Rigidbody>()) {
            body->SetVelocity({});
            body->SyncToTransform();
        }
    }
    // Back to the yard, away from everything.
    void KeeperHome() { MoveKeeper(clinic.layout.keeper.position); }

    // What a returning player's save store holds for a progress array, written before the
    // clinic starts: it replaces the layout's first-launch contents.
    static void StoreProgress(const char* key, const std::vector<int32_t>& values) {
        engine::Storage::Save().SetIntArray(key, values);
    }

    engine::GameObject* Find(const std::string& path) const { return scene->Find(path); }

    float frame = 1.f / 60;
    engine::Scene* scene = nullptr;
    GameManager* gm = nullptr;
    PlayerManager* keeper = nullptr;
};

}  // namespace testsupport
