#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/Key.h"
#include "game/core/ObjectPool.h"
#include "game/core/Save.h"
#include "game/engagement/MissionCounter.h"
#include "game/expansion/BuildControl.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"
#include "tests/support/TestStorage.h"

namespace plot_test {

using engine::GameObject;
using engine::Scene;
using engine::Vector3;

// The saved arrays a test scene starts with (its "editor" contents).
struct SaveArrays {
    std::vector<bool> shop{true, false};
    std::vector<int32_t> shopPrice = std::vector<int32_t>(16, 0);
    std::vector<int32_t> areaOne{2, 1, 0, 0, 0};
    std::vector<int32_t> areaTwo{0, 0, 0, 0, 0};
    std::vector<int32_t> counterOne{2, 0, 0, 0, 0, 0};
    std::vector<int32_t> counterTwo{0, 0, 0, 0, 0, 0};
};

// A small "Main": the managers, a keeper far away from everything, and whatever plots the
// test's builder adds, on a data directory of its own that survives a restart of the scene.
class PlotScene : public ::testing::Test {
  protected:
    testsupport::TestStorage storage;  // first made, last gone

    using Builder = std::function<void(Scene&)>;
    static constexpr float kFrame = 0.01f;

    // A first launch again: both stores emptied.
    void Wipe() { storage.Wipe(); }

    void TearDown() override { Close(); }

    // Builds and starts the scene; `build` adds the plots.
    void Start(Builder build) {
        builder = std::move(build);
        engine::Time::Reset();
        engine::Random::InitState(1);
        scenes = std::make_unique<engine::SceneManager>();
        scenes->RegisterScene("Main", [this](Scene& s) {
            engine::PhysicsScene::Install(s);
            GameEvents::Install(s);
            s.BeginCreation();
            GameObject* managers = s.CreateObject("Managers");
            managers->AddComponent<MissionCounter>();
            Save* save = managers->AddComponent<Save>();
            save->shop = arrays.shop;
            save->shopPrice = arrays.shopPrice;
            save->areaOne = arrays.areaOne;
            save->areaTwo = arrays.areaTwo;
            save->counterOne = arrays.counterOne;
            save->counterTwo = arrays.counterTwo;
            managers->AddComponent<GameManager>();
            s.CreateObject("HUD")->AddComponent<UIManager>();
            s.CreateObject("Audio")->AddComponent<AudioManager>();
            keeper = s.CreateObject("Keeper");
            keeper->tag = "Player";
            keeper->transform->SetPosition(kAway);
            keeper->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Dynamic;
            keeper->AddComponent<engine::Collider>()->shape = engine::CapsuleShape{.radius = 0.45f};
            if (builder) builder(s);
            s.EndCreation();
        });
        scene = scenes->LoadScene("Main");
        scenes->Frame(0);
        AudioManager::Instance()->TakePlayedSounds();
    }

    // Closes the game: nothing more is written than what the game wrote by itself.
    void Close() {
        scenes.reset();
        scene = nullptr;
        engine::TweenManager::Global().Clear();
        ObjectPool::Instance().Clear();
    }

    // Closes the game and starts it again on the same data.
    void Restart() {
        Builder build = builder;
        Close();
        Start(std::move(build));
    }

    void Step(float seconds, const std::function<void()>& eachFrame = {}) {
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            scenes->Frame(kFrame);
            if (eachFrame) eachFrame();
        }
    }

    // A plot object as the scene builder makes one: a trigger on the object, "Mode", the price
    // tag "Canvas" with "Progress" and "Gold/Text", and optionally a "Blocker".
    template <class T>
    static T* MakePlot(Scene& s, const std::string& name, engine::Transform* parent,
                       BuildingStates state, int price, int index, const Vector3& at,
                       bool blocker = true) {
        GameObject* plot = s.CreateObject(name, parent);
        plot->transform->SetPosition(at);
        auto* trigger = plot->AddComponent<engine::Collider>();
        trigger->shape = engine::BoxShape{.size = {2, 1, 2}};
        trigger->isTrigger = true;
        s.CreateObject("Mode", plot->transform);
        GameObject* canvas = s.CreateObject("Canvas", plot->transform);
        canvas->transform->SetLocalScale(Vector3::One() * BuildControl::kTagScale);
        s.CreateObject("Progress", canvas->transform)->AddComponent<engine::Image>();
        GameObject* gold = s.CreateObject("Gold", canvas->transform);
        s.CreateObject("Text", gold->transform)->AddComponent<engine::Text>();
        T* control = plot->AddComponent<T>();
        control->states = state;
        control->requiredCost = price;
        control->index = index;
        control->trigger = trigger;
        if (blocker) {
            GameObject* wall = s.CreateObject("Blocker", plot->transform);
            wall->transform->SetLocalPosition({0, 0, 3});
            auto* solid = wall->AddComponent<engine::Collider>();
            solid->shape = engine::BoxShape{.size = {4, 1, 0.4f}};
            control->collider = solid;
        }
        return control;
    }

    // The keeper steps onto the plot's trigger or off it, as the physics reports it.
    void Enter(BuildControl* plot) { plot->OnTriggerEnter(*keeper); }
    void Leave(BuildControl* plot) { plot->OnTriggerExit(*keeper); }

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

    static constexpr Vector3 kAway{100, 0, 100};

    SaveArrays arrays;
    Builder builder;
    std::unique_ptr<engine::SceneManager> scenes;
    Scene* scene = nullptr;
    GameObject* keeper = nullptr;
};

}  // namespace plot_test
