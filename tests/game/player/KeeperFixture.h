/*
 * Builds a small clinic around a real PlayerManager and lets the tests drive it frame by frame.
 * Start() throws away any earlier scene, clears the global pools and tweens, and loads a scene
 * holding the managers, the HUD joystick, the keeper and whatever the test adds. Input goes
 * through the event system, by raw pointer events or by Drag() and Release(), and takes effect as
 * Run() steps time at 60 frames a second. The pools, tweens, clock, screen size and customer link
 * are global, so SetUp() and TearDown() reset them between tests.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/player/Commodity.h"
#include "game/player/CommodityControl.h"
#include "game/player/CustomerLink.h"
#include "game/player/DragController.h"
#include "game/player/JoystickFinger.h"
#include "game/player/JoystickHud.h"
#include "game/player/KeeperAnimations.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"

namespace keepertest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

inline engine::BoxShape Box(Vector3 size) {
    engine::BoxShape box;
    box.size = size;
    return box;
}

// Heights by need index, as the clinic's layout has them.
inline constexpr std::array<float, 4> kHeights{0.35f, 0.56f, 0.26f, 0.46f};
// Becomes the GameManager's customerHeight, the step between two carried animals.
inline constexpr float kAnimalHeight = 0.8f;

// A small clinic: physics, the managers, the HUD joystick and the keeper at the origin facing
// +z. Tests add stations, beds and walls before Start(), and step time by hand.
class KeeperFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Time::Reset();
        ObjectPool::Instance().Clear();
        engine::TweenManager::Global().Clear();
        const char* names[] = {"Pill", "Potion", "Towel", "Soap"};
        // Template i makes a commodity of type i + 1. Going the other way, a type minus one is the
        // index into both templates and kHeights, so the three must keep the same order.
        for (int i = 0; i < 4; ++i)
            templates[i] = engine::Template(names[i], [i](GameObject& root) {
                root.AddComponent<Commodity>()->type = static_cast<CommodityType>(i + 1);
            });
    }
    void TearDown() override {
        // The scene goes first, while a derived fixture's customer link is still installed and
        // alive.
        scenes.reset();
        ObjectPool::Instance().Clear();
        engine::TweenManager::Global().Clear();
        CustomerLink::Install(nullptr);
        // The screen size is static and would otherwise leak from a resizing test into the next
        // one.
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
    }

    // Builds and starts the scene; `extra` adds what a test needs.
    void Start(std::function<void(engine::Scene&)> extra = {}) {
        // A test may start several clinics; the pools must not point into an old one.
        scenes.reset();
        ObjectPool::Instance().Clear();
        engine::TweenManager::Global().Clear();
        scenes = std::make_unique<engine::SceneManager>();
        // `extra` is captured by value, because the scene manager keeps this builder.
        scenes->RegisterScene("Main", [this, extra](engine::Scene& s) {
            engine::PhysicsScene::Install(s);
            GameObject* managers = s.CreateObject("Managers");
            GameManager* gm = managers->AddComponent<GameManager>();
            gm->commodityHeight.assign(kHeights.begin(), kHeights.end());
            gm->customerHeight = kAnimalHeight;
            for (auto& t : templates) gm->commodityPrefabs.push_back(&t);
            gm->content = s.CreateObject("Flying")->transform;
            managers->AddComponent<AudioManager>();
            // Built before the keeper, because BuildKeeper() wires the keeper to these parts.
            hud = JoystickHud::Build(s);
            BuildKeeper(s);
            // Runs last but still inside the builder, so a test's objects are part of the scene as
            // it loads.
            if (extra) extra(s);
        });
        scene = scenes->LoadScene("Main");
        keeper = PlayerManager::Instance();
        knob = hud.knob;
        // A frame of zero length: the scene gets a first update, yet the times the tests count
        // still start from zero.
        scenes->Frame(0);
        Sounds();  // forget the start
    }

    // Needs `hud` to be filled already.
    void BuildKeeper(engine::Scene& s) {
        GameObject* go = s.CreateObject("Keeper");
        go->tag = "Player";
        go->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Dynamic;
        engine::CapsuleShape body;
        body.radius = 0.45f;
        body.height = 2.2f;
        go->AddComponent<engine::Collider>()->shape = body;
        GameObject* mode = s.CreateObject("Mode", go->transform);
        // The figure's joints, at the clinic keeper's hips and shoulders.
        GameObject* torso = s.CreateObject("Body", mode->transform);
        torso->transform->SetLocalPosition({0, 0.8f, 0});
        // Mirrors the limbs about the body: the left arm sits at x = -0.42 and the right one at
        // 0.42.
        for (float side : {-1.f, 1.f}) {
            GameObject* arm = s.CreateObject(side < 0 ? "LeftArm" : "RightArm", torso->transform);
            arm->transform->SetLocalPosition({0.42f * side, 0.7f, 0});
            GameObject* leg = s.CreateObject(side < 0 ? "LeftLeg" : "RightLeg", mode->transform);
            leg->transform->SetLocalPosition({0.16f * side, 0.8f, 0});
        }
        mode->AddComponent<engine::Animator>(KeeperAnimations::Controller());
        s.CreateObject("Content", go->transform)->transform->SetLocalPosition({0, 1.15f, 0.75f});
        s.CreateObject("tray", go->transform);
        GameObject* label = s.CreateObject("MoneyText", go->transform);
        auto* pm = go->AddComponent<PlayerManager>();
        pm->touch = hud.knob;
        pm->dropBtn = hud.dropBtn;
        pm->tutorial = hud.tutorial;
        // KeeperHandOverTest searches for its beds with the same 2.5, so change both together.
        pm->serveRadius = 2.5f;
        pm->getMoneyText = label->AddComponent<engine::Text>();
    }

    // A station of `type` whose trigger is a 2 x 2 square around `at`.
    static GameObject* AddStation(engine::Scene& s, CommodityType type, Vector3 at) {
        GameObject* go = s.CreateObject("Station" + std::string(CommodityTypeName(type)));
        go->transform->SetPosition(at);
        auto* trigger = go->AddComponent<engine::Collider>();
        trigger->shape = Box({2, 1, 2});
        // A trigger reports the keeper standing in it without pushing the keeper out.
        trigger->isTrigger = true;
        s.CreateObject("Mode", go->transform)->transform->SetLocalPosition({0, 1.5f, 0});
        GameObject* canvas = s.CreateObject("Canvas", go->transform);
        canvas->SetActive(false);  // shown while the keeper stands there
        s.CreateObject("Progress", canvas->transform)->AddComponent<engine::Image>();
        s.CreateObject("PickPoint", go->transform);
        go->AddComponent<CommodityControl>()->commodityType = type;
        return go;
    }

    // The collider is not a trigger, so the wall is solid.
    static GameObject* AddWall(engine::Scene& s, const std::string& name, Vector3 at,
                               Vector3 size) {
        GameObject* go = s.CreateObject(name);
        go->transform->SetPosition(at);
        go->AddComponent<engine::Collider>()->shape = Box(size);
        return go;
    }

    // Rounds to the nearest whole frame: 0.65 s gives 39 frames. Without the half, a product just
    // below a whole number would lose a frame.
    void Run(float seconds) {
        int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) scenes->Frame(1.f / 60);
    }
    // Puts the keeper down at a floor point (its triggers fire on the next physics step).
    void Place(float x, float z) {
        keeper->transform->SetPosition({x, 0, z});
        // The keeper has a dynamic body, which must take over the new position along with the
        // transform.
        keeper->rigid->SyncToTransform();
    }
    // The finger stays down until Release(). A failed assertion here leaves this helper but not
    // the calling test, which runs on.
    void Drag(Vector2 direction) {
        std::string error;
        ASSERT_TRUE(finger.Hold(events, *knob, direction, error)) << error;
    }
    void Release() { finger.Lift(events); }

    Vector3 KeeperPos() const { return keeper->transform->Position(); }
    // Taking the sounds empties the list, so each call gives those played since the last one.
    // Tests call it and drop the result to start counting afresh.
    std::vector<std::string> Sounds() { return AudioManager::Instance()->TakePlayedSounds(); }
    // Bottom of the stack first. Goods still flying onto the tray are in the list too.
    std::vector<CommodityType> Carried() const {
        std::vector<CommodityType> out;
        for (GameObject* go : keeper->commodityList)
            out.push_back(go->GetComponent<Commodity>()->type);
        return out;
    }

    // The GameManager holds pointers into this array. It is declared before `scenes`, so it is
    // destroyed after it.
    std::array<engine::Template, 4> templates;
    std::unique_ptr<engine::SceneManager> scenes;
    // Owned by the scene manager, like the objects behind `keeper` and `knob`. All three pointers
    // are replaced by the next Start() and dangle after TearDown().
    engine::Scene* scene = nullptr;
    engine::EventSystem events;
    JoystickFinger finger;
    JoystickHud::Parts hud;
    PlayerManager* keeper = nullptr;
    DragController* knob = nullptr;
};

}  // namespace keepertest
