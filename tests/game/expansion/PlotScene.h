#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Key.h"
#include "game/expansion/BuildControl.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"
#include "tests/game/support/ClinicTest.h"

namespace plot_test {

using engine::GameObject;
using engine::Scene;
using engine::Vector3;

// The test clinic's plots on a data folder that survives a restart of the game, stepped in
// frames of 0.01 s. The keeper stays far away on the yard: tests step it onto a plot's trigger
// and off it as the physics would report it. Its layout (`clinic.layout`) may be changed before
// Start: a plot's price or state, the first-launch arrays.
class PlotScene : public testsupport::ClinicTest {
  protected:
    static constexpr float kFrame = 0.01f;

    void SetUp() override {
        ClinicTest::SetUp();
        frame = kFrame;
    }

    // A first launch again: both stores emptied.
    void Wipe() { storage.Wipe(); }

    // Starts the game: a new run on the stored data.
    void Start() {
        engine::Time::Reset();
        engine::Random::InitState(1);
        StartClinic();
        Sounds();
    }
    // Closes the game and starts it again on the same data.
    void Restart() {
        Close();
        Start();
    }

    void Step(float seconds, const std::function<void()>& eachFrame = {}) {
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            clinic.Frame(kFrame);
            if (eachFrame) eachFrame();
        }
    }

    BuildControl* Plot(const std::string& path) const {
        return Find(path)->GetComponent<BuildControl>();
    }
    // The keeper steps onto the plot's trigger or off it, as the physics reports it.
    void Enter(BuildControl* plot) { plot->OnTriggerEnter(*keeper->gameObject); }
    void Leave(BuildControl* plot) { plot->OnTriggerExit(*keeper->gameObject); }

    GameManager* Gold() const { return GameManager::Instance(); }
    void SetGold(int gold) { Gold()->AddGoldCoinNum(gold - Gold()->GoldCoinNum()); }
    int StoredGold() const { return engine::Storage::Save().GetInt(Key::GoldCoinNum, 0); }
    std::vector<int32_t> Stored(const char* key) const {
        return engine::Storage::Save().GetIntArray(key, {});
    }
    int StoredPrice(int index) const {
        auto prices = Stored(Key::ShopPrice);
        return index < static_cast<int>(prices.size()) ? prices[index] : -1;
    }
    std::vector<std::string> Sounds() const { return AudioManager::Instance()->TakePlayedSounds(); }
    static int Count(const std::vector<std::string>& sounds, const std::string& name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    static engine::Image* Ring(BuildControl* plot) {
        return plot->transform->Find("Canvas/Progress")->gameObject->GetComponent<engine::Image>();
    }
    static std::string Label(BuildControl* plot) {
        return plot->transform->Find("Canvas/Gold/Text")
            ->gameObject->GetComponent<engine::Text>()
            ->text;
    }
    static bool Shown(BuildControl* plot, const char* child) {
        return plot->transform->Find(child)->gameObject->ActiveSelf();
    }
};

}  // namespace plot_test
