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
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/customers/Customer.h"
#include "game/customers/ResetControl.h"
#include "game/customers/Shop.h"
#include "game/customers/Table.h"
#include "game/customers/Wait.h"
#include "game/engagement/MissionCounter.h"
#include "game/expansion/ShopControl.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/WorldUi.h"
#include "game/scenes/Layout.h"
#include "game/scenes/SubsystemWiring.h"
#include "tests/support/TestStorage.h"

namespace customertest {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vector3;

// How the little clinic of a test starts.
struct ClinicSetup {
    int hospitalCounters = 1;  // registered at creation, as unlocked counters do
    int batheCounters = 0;
    bool batheOpen = false;  // the Bathe shop's building state is Show
    int tableSlots = 4;
};

// A two-shop clinic on an open floor, built like the game's scene but small: each shop has
// three spawn points, four waiting spots (three with seats), a till, a money table, a service
// desk and three counters with a bed or pot; the keeper stands far away. Time is stepped by
// hand in frames of 1/60 s.
class CustomerFixture : public ::testing::Test {
  protected:
    testsupport::TestStorage storage;  // first made, last gone

    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        engine::Time::Reset();
        engine::Random::InitState(1234);
        ObjectPool::Instance().Clear();
        engine::TweenManager::Global().Clear();
    }

    void TearDown() override {
        scenes.reset();
        ObjectPool::Instance().Clear();
        engine::TweenManager::Global().Clear();
    }

    void Start(const ClinicSetup& setup = {}) {
        this->setup = setup;
        scenes = std::make_unique<engine::SceneManager>();
        scenes->RegisterScene("Main", [this](Scene& s) { Build(s); });
        scene = scenes->LoadScene("Main");
        scenes->Frame(0);
        gm = GameManager::Instance();
        keeper = PlayerManager::Instance();
    }

    // ---- Time ----

    void Run(float seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) scenes->Frame(kFrame);
    }
    // Runs until `done` holds, at most `limit` seconds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float limit = 30) {
        for (float t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            scenes->Frame(kFrame);
        }
        return done();
    }

    // ---- The keeper ----

    void MoveKeeper(const Vector3& p) {
        GameObject* k = keeper->gameObject;
        k->transform->SetPosition({p.x, 0, p.z});
        if (auto* body = k->GetComponent<engine::Rigidbody>()) {
            body->SetVelocity({});
            body->SyncToTransform();
        }
    }
    void KeeperAway() { MoveKeeper(kAway); }
    // Walks onto the customer and stays until the fill has run.
    void PickUp(Customer* c) {
        MoveKeeper(c->transform->Position());
        Run(0.7f);
        KeeperAway();
        Run(0.1f);
    }
    // Touches a bed: the keeper stands on it (contacts begin), then steps away.
    void Touch(GameObject* furniture) {
        MoveKeeper(furniture->transform->Position());
        Run(0.1f);
        KeeperAway();
        Run(0.1f);
    }

    // ---- Scene queries ----

    std::vector<Customer*> Active(int shopIndex = -1) const {
        std::vector<Customer*> out;
        for (Customer* c : scene->FindObjectsOfType<Customer>())
            if (shopIndex < 0 || c->index == shopIndex) out.push_back(c);
        return out;
    }
    std::vector<Customer*> InState(CustomerStates state, int shopIndex = -1) const {
        std::vector<Customer*> out;
        for (Customer* c : Active(shopIndex))
            if (c->states == state) out.push_back(c);
        return out;
    }
    GameObject* Bed(int shopId, int counter) const {
        return scene->Find(ShopName(shopId) + "/Counter" + std::to_string(counter) + "/Mode/" +
                           (shopId == 0 ? "Bed" : "Pot"));
    }
    ResetControl* BedControl(int shopId, int counter) const {
        return Bed(shopId, counter)->GetComponent<ResetControl>();
    }
    Wait* Spot(int shopId, int i) const { return gm->shops[shopId].customerPos[i]; }
    Table* MoneyTable(int shopId) const {
        return scene->Find(ShopName(shopId) + "/Mode/MoneyTable")->GetComponent<Table>();
    }
    GameObject* Counter(int shopId, int i) const {
        return scene->Find(ShopName(shopId) + "/Counter" + std::to_string(i));
    }
    GameObject* ShopContent(int shopId) const { return scene->Find(ShopName(shopId) + "/Mode"); }

    // The customer on a bed's seat node: child 0 (a served one stays there for 0.5 s more).
    static Customer* SeatedOn(ResetControl* bed) {
        Transform* seat = bed->transform->GetChild(0);
        return seat->ChildCount() > 0 ? seat->GetChild(0)->gameObject->GetComponent<Customer>()
                                      : nullptr;
    }
    // The keeper's side of a hand-over once the commodity has landed (a waiter's hand-over
    // does the same without the flight).
    void Serve(ResetControl* bed) {
        GameObject* seated = SeatedOn(bed)->gameObject;
        bed->commodityType = CommodityType::NULL_;
        bed->resetStates = ReseStates::NoOne;
        bed->waiterResetStates = WaiterResetStates::No;
        seated->GetComponent<Customer>()->ReceiveTheGoods(bed->Parent());
    }
    // Seats a customer directly on a bed, as a waiter does once it carries it there.
    void SeatDirectly(Customer* c, ResetControl* bed) {
        c->AiCreateCommodity(keeper->Content());
        bed->Drop(c->gameObject);
    }

    static std::string ShopName(int shopId) { return shopId == 0 ? "Hospital" : "Bathe"; }
    static Vector3 ShopOrigin(int shopId) {
        return shopId == 0 ? Vector3{-12, 0, 0} : Vector3{12, 0, 0};
    }

    static constexpr Vector3 kAway{0, 0, -30};

    ClinicSetup setup;
    std::unique_ptr<engine::SceneManager> scenes;
    Scene* scene = nullptr;
    GameManager* gm = nullptr;
    PlayerManager* keeper = nullptr;
    std::vector<std::string> sounds;

    engine::Template coinTemplate{"Coin",
                                  [](GameObject& root) { SubsystemWiring::DecorateCoin(root); }};
    engine::Template streamerTemplate{"Streamer", [](GameObject&) {}};
    std::vector<engine::Template> animals{MakeAnimal("Cat"), MakeAnimal("Dog"), MakeAnimal("Pig")};

  private:
    static GameObject* Node(Scene& s, const std::string& name, GameObject* parent,
                            const Vector3& world) {
        GameObject* n = s.CreateObject(name, parent ? parent->transform : nullptr);
        n->transform->SetPosition(world);
        return n;
    }

    // Built like the game's customer templates: the trigger capsule, the agent, the model
    // with its face, the head canvases and the four effect nodes.
    static engine::Template MakeAnimal(const std::string& name) {
        return engine::Template(name, [](GameObject& root) {
            Scene& s = *root.GetScene();
            root.tag = "Customer";
            root.AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
            auto* trigger = root.AddComponent<engine::Collider>();
            trigger->shape =
                engine::CapsuleShape{.radius = 0.8f, .height = 1.4f, .center = {0, 0.7f, 0}};
            trigger->isTrigger = true;
            root.AddComponent<engine::NavMeshAgent>();
            auto child = [&s](const std::string& n, GameObject* parent, const Vector3& p) {
                GameObject* c = s.CreateObject(n, parent->transform);
                c->transform->SetLocalPosition(p);
                return c;
            };
            GameObject* mode = child("Mode", &root, {});
            GameObject* mesh = child("Mesh", mode, {});
            child("Face01", mesh, {0, 1, 0.6f})
                ->AddComponent<engine::MeshRenderer>()
                ->AddPart(engine::Primitive::Box(), {1, 1, 1, 1});
            child("Target", &root, {0, 1, 0});
            GameObject* canvas = child("Canvas", &root, {0, 2, 0});
            child("Progress", canvas, {});
            canvas->SetActive(false);
            GameObject* need = child("Need", &root, {0, 2.2f, 0});
            child("Icon", child("Bubble", need, {}), {});
            need->SetActive(false);
            GameObject* effects = child("Effects", &root, {0, 1.5f, 0});
            for (int i = 0; i < 4; ++i)
                child("Effect" + std::to_string(i), effects, {})->SetActive(false);
            static const layout::CustomerTemplate data;
            WorldUi::DressCustomer(root);
            SubsystemWiring::DecorateCustomer(root, data);
        });
    }

    void BuildShop(Scene& s, int shopId, bool open, int registered) {
        Vector3 o = ShopOrigin(shopId);
        GameObject* shop = Node(s, ShopName(shopId), nullptr, o);
        auto* control = shop->AddComponent<ShopControl>();
        control->id = shopId;
        control->shopType = shopId == 0 ? ShopType::Hospital : ShopType::Bathe;
        control->states = open ? BuildingStates::Show : BuildingStates::NeedGold;

        GameObject* mode = Node(s, "Mode", shop, o);
        ShopState& state = gm->shops[shopId];
        auto& spawns = state.pos;
        for (int i = 0; i < 3; ++i)
            spawns.push_back(
                Node(s, "Spawn" + std::to_string(i), shop, o + Vector3{-4.f + 4 * i, 0, -8})
                    ->transform);
        auto& spots = state.customerPos;
        auto& seats = state.customerSitPos;
        for (int i = 0; i < 4; ++i) {
            Vector3 at = o + Vector3{-4.5f + 3 * i, 0, -3};
            spots.push_back(
                Node(s, "WaitingSpot" + std::to_string(i), mode, at)->AddComponent<Wait>());
            if (i < 3)
                seats.push_back(
                    Node(s, "Seat" + std::to_string(i), mode, at + Vector3{0, 0.45f, -0.6f})
                        ->transform);
        }
        state.till = Node(s, "Till", mode, o + Vector3{6, 0, 0})->transform;

        GameObject* table = Node(s, "MoneyTable", mode, o + Vector3{6, 0, 3});
        table->AddComponent<engine::Collider>()->shape =
            engine::BoxShape{.size = {1, 1, 1}, .center = {0, 0.5f, 0}};
        GameObject* money = Node(s, "Money", table, o + Vector3{6, 1, 3});
        GameObject* slots = Node(s, "Slots", table, o + Vector3{6, 0, 3});
        for (int i = 0; i < setup.tableSlots; ++i)
            Node(s, "Slot" + std::to_string(i), slots,
                 o + Vector3{5.7f + 0.3f * (i % 2), 0.8f, 2.7f + 0.3f * (i / 2)});
        GameObject* temporary = Node(s, "Temporary", table, o + Vector3{6, 1, 3});
        auto* t = table->AddComponent<Table>();
        t->content = money->transform;
        t->temporaryContent = temporary->transform;
        state.moneyContent = money->transform;
        state.contentMoney = slots->transform;

        for (int i = 0; i < 3; ++i) {
            Vector3 at = o + Vector3{-4.f + 4 * i, 0, 8};
            GameObject* counter = Node(s, "Counter" + std::to_string(i), shop, at);
            GameObject* counterMode = Node(s, "Mode", counter, at);
            GameObject* bed = Node(s, shopId == 0 ? "Bed" : "Pot", counterMode, at);
            bed->tag = shopId == 0 ? "Bed" : "Pot";
            bed->AddComponent<engine::Collider>()->shape =
                engine::BoxShape{.size = {1, 1, 2}, .center = {0, 0.5f, 0}};
            Node(s, "Seat", bed, at + Vector3{0, 0.6f, 0});
            Node(s, "Stand", bed, at + Vector3{1.2f, 0, 0});
            GameObject* exit = Node(s, "Exit", bed, at + Vector3{0, 0, -1.8f});
            bed->AddComponent<ResetControl>()->parent = exit->transform;
            if (i < registered) state.shopPosList.push_back(counter);
        }
        // Last, so that everything it looks at exists: it starts the wave when it wakes.
        mode->AddComponent<Shop>();
    }

    void Build(Scene& s) {
        engine::PhysicsScene::Install(s);
        engine::NavMeshGeometry floor;
        floor.floors.push_back({{0, 0, -1}, 48, 24});
        // Coarse cells: the floor is open, and a fine mesh would only slow every test down.
        engine::NavMeshSettings coarse;
        coarse.cellSize = 0.25f;
        engine::NavigationWorld::Install(s).BuildMesh(floor, coarse);

        GameEvents::Install(s);
        GameObject* managers = s.CreateObject("Managers");
        gm = managers->AddComponent<GameManager>();
        managers->AddComponent<MissionCounter>();
        managers->AddComponent<AudioManager>();
        GameObject* hud = s.CreateObject("HUD");
        GameObject* taskPoint = s.CreateObject("TaskPoint", hud->transform);
        taskPoint->SetActive(false);
        hud->AddComponent<UIManager>()->taskPoint = taskPoint;
        gm->moneyPrefab = &coinTemplate;
        gm->streamer = &streamerTemplate;
        gm->customerHeight = 0.9f;
        gm->commodityIcons = {"pill", "drop", "wave", "bubbles"};
        gm->_Materials = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
        gm->_materials = {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};
        for (auto& a : animals) gm->animal.push_back(&a);

        GameObject* k = Node(s, "Keeper", nullptr, kAway);
        k->tag = "Player";
        k->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Dynamic;
        k->AddComponent<engine::Collider>()->shape =
            engine::CapsuleShape{.radius = 0.45f, .height = 2.2f, .center = {0, 1.1f, 0}};
        Node(s, "Mode", k, kAway);
        Node(s, "Content", k, kAway + Vector3{0, 1.2f, 0.6f});
        Node(s, "tray", k, kAway)->SetActive(false);
        GameObject* moneyPoint = Node(s, "MoneyPoint", k, kAway + Vector3{0, 2, 0});
        k->AddComponent<PlayerManager>()->moneyContent = moneyPoint->transform;

        BuildShop(s, 0, true, setup.hospitalCounters);
        BuildShop(s, 1, setup.batheOpen, setup.batheCounters);
    }
};

}  // namespace customertest
