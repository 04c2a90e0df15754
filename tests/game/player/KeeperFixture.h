#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Key.h"
#include "game/player/Commodity.h"
#include "game/player/CommodityControl.h"
#include "game/player/CustomerLink.h"
#include "game/player/DragBgController.h"
#include "game/player/DragController.h"
#include "game/player/JoystickFinger.h"
#include "game/player/JoystickHud.h"
#include "game/presentation/AudioManager.h"
#include "game/scenes/LayoutNames.h"
#include "tests/game/support/ClinicTest.h"

namespace keepertest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

inline engine::BoxShape Box(Vector3 size) {
    engine::BoxShape box;
    box.size = size;
    return box;
}

// Heights by need index and of one carried animal, as the test clinic's layout has them.
inline constexpr std::array<float, 4> kHeights{0.35f, 0.56f, 0.26f, 0.46f};
// Becomes the GameManager's customerHeight, the step between two carried animals.
inline constexpr float kAnimalHeight = 0.8f;

// The test clinic with no customer coming: the keeper stands alone at the origin facing +z with
// open ground all around, the HUD joystick under a finger of the test's own. The stations are
// the clinic's own; tests add stand-in beds and walls at Start and step time by hand.
class KeeperFixture : public testsupport::ClinicTest {
  protected:
    void TearDown() override {
        ClinicTest::TearDown();
        CustomerLink::Install(nullptr);
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
    }

    // Builds and starts the clinic; `extra` adds what a test needs.
    void Start(std::function<void(engine::Scene&)> extra = {}) {
        StoreProgress(Key::CounterOne, {1});  // bed 0 only offered: nobody comes
        clinic.extra = std::move(extra);
        StartClinic();
        // The joystick the builder made for the keeper.
        hud.knob = keeper->touch;
        hud.dropBtn = keeper->dropBtn;
        hud.tutorial = keeper->tutorial;
        hud.area = scene->FindObjectsOfType<DragBgController>().front();
        hud.canvas = hud.area->gameObject->GetComponentInParent<engine::Canvas>();
        knob = hud.knob;
        Sounds();  // forget the start
    }

    // The commodity template of a need index, as the stations hand them out.
    const engine::Template& Goods(int needIndex) const {
        return *gm->commodityPrefabs[static_cast<size_t>(needIndex)];
    }

    // The layout's station of `type` (in the Bathe shop, found only while that shop is open).
    CommodityControl* Station(CommodityType type) const {
        const layout::Station* station = StationData(type);
        return Find(layout::names::ShopContentPath(ShopOf(type),
                                                   layout::names::StationName(station->commodity)))
            ->GetComponent<CommodityControl>();
    }
    // Where the keeper stands to collect at that station: the middle of its trigger.
    Vector3 StationSpot(CommodityType type) const {
        const layout::Station* s = StationData(type);
        return s->position + engine::Quaternion::Euler(0, s->yaw, 0) * s->trigger.center;
    }
    // The Bathe shop restored as bought, so its stations work.
    static void OpenBathe() { engine::Storage::Save().SetBoolArray(Key::Shop, {true, true}); }

    // The collider is not a trigger, so the wall is solid.
    static GameObject* AddWall(engine::Scene& s, const std::string& name, Vector3 at,
                               Vector3 size) {
        GameObject* go = s.CreateObject(name);
        go->transform->SetPosition(at);
        go->AddComponent<engine::Collider>()->shape = Box(size);
        return go;
    }

    // Puts the keeper down at a floor point (its triggers fire on the next physics step).
    void Place(float x, float z) { MoveKeeper({x, 0, z}); }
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

    static layout::ShopKind ShopOf(CommodityType type) {
        return type == CommodityType::PILL || type == CommodityType::POTION
                   ? layout::ShopKind::Hospital
                   : layout::ShopKind::Bathe;
    }
    const layout::Station* StationData(CommodityType type) const {
        for (const layout::Shop& shop : clinic.layout.shops)
            for (const layout::Station& s : shop.stations)
                if (static_cast<int>(s.commodity) == static_cast<int>(type)) return &s;
        ADD_FAILURE() << "the layout has no " << CommodityTypeName(type) << " station";
        return nullptr;
    }

    engine::EventSystem events;
    JoystickFinger finger;
    JoystickHud::Parts hud;
    DragController* knob = nullptr;
};

}  // namespace keepertest
