#include <cstdio>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "game/core/GameManager.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerAnimator.h"
#include "game/customers/Price.h"
#include "game/customers/ResetControl.h"
#include "game/customers/ServiceDeskControl.h"
#include "game/customers/Shop.h"
#include "game/customers/Table.h"
#include "game/customers/Wait.h"
#include "game/scenes/LayoutNames.h"
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

using engine::GameObject;
using engine::Transform;
namespace names = layout::names;

namespace {

// World-space canvases over a customer's head: 100 UI units to one world unit.
constexpr float kHeadCanvasScale = 0.01f;

GameObject* Required(MainSceneContext& context, const std::string& path) {
    GameObject* object = context.Find(path);
    if (!object) std::fprintf(stderr, "error: the scene has no \"%s\"\n", path.c_str());
    return object;
}

Transform* ChildNamed(GameObject& root, const char* path) {
    Transform* t = root.transform->Find(path);
    if (!t) std::fprintf(stderr, "error: \"%s\" has no child \"%s\"\n", root.Name().c_str(), path);
    return t;
}

void WireShopContent(MainSceneContext& context, GameManager* gm, const layout::Shop& shop) {
    const std::string mode = names::ShopName(shop.shopType) + "/" + names::kMode;
    if (GameObject* content = Required(context, mode)) content->AddComponent<Shop>();

    for (size_t i = 0; i < shop.waitingSpots.size(); ++i) {
        GameObject* spot =
            Required(context, mode + "/" + names::WaitingSpotName(static_cast<int>(i)));
        if (!spot) continue;
        Wait* wait = spot->AddComponent<Wait>();
        if (gm) (shop.id == 0 ? gm->customerPosOne : gm->customerPosTwo).push_back(wait);
    }

    if (GameObject* table = Required(context, mode + "/MoneyTable")) {
        Table* t = table->AddComponent<Table>();
        t->content = table->transform->Find("Money");
        t->temporaryContent = table->transform->Find("Temporary");
    }
    if (GameObject* desk = Required(context, mode + "/ServiceDesk"))
        desk->AddComponent<ServiceDeskControl>()->id = shop.id;

    for (const layout::Area& area : shop.areas)
        for (const layout::Counter& counter : area.counters) {
            std::string path = names::CounterPath(shop.shopType, area.id, counter.id) + "/" +
                               names::kMode + "/" + names::CounterTag(shop.shopType);
            GameObject* bed = Required(context, path);
            if (!bed) continue;
            ResetControl* reset = bed->AddComponent<ResetControl>();
            reset->parent = bed->transform->Find("Exit");
        }
}

// A world-space canvas on `node`, facing the camera (the customer turns it each frame).
void HeadCanvas(GameObject& node) {
    auto* canvas = node.AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldSize = {100, 100};
    node.transform->SetLocalScale(engine::Vector3::One() * kHeadCanvasScale);
}

engine::Image* StretchedImage(GameObject& node, const char* sprite) {
    node.AddComponent<engine::UIRect>()->Stretch();
    auto* image = node.AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

}  // namespace

void SubsystemWiring::WireCustomers(MainSceneContext& context) {
    // The managers wake with the rest of the scene, after the wiring: reach the game manager
    // through its object.
    GameObject* managers = Required(context, "Managers");
    GameManager* gm = managers ? managers->GetComponent<GameManager>() : nullptr;
    for (const layout::Shop& shop : context.layout.shops) WireShopContent(context, gm, shop);
    // The counters register themselves in the shops' counter lists (CounterController), and
    // an unlocked shop's Shop sends its opening wave for them.
}

void SubsystemWiring::DecorateCustomer(GameObject& root, const layout::CustomerTemplate& data) {
    (void)data;
    if (Transform* mode = ChildNamed(root, names::kMode))
        mode->gameObject->AddComponent<engine::Animator>(CustomerAnimator::Controller());

    if (Transform* canvas = ChildNamed(root, names::kCanvas)) {
        HeadCanvas(*canvas->gameObject);
        if (Transform* ring = canvas->Find("Progress")) {
            engine::Image* progress = StretchedImage(*ring->gameObject, "progress_ring");
            progress->type = engine::ImageType::Filled;
            progress->fillMethod = engine::FillMethod::Radial360;
            progress->fillAmount = 0;
        }
    }
    engine::Image* icon = nullptr;
    if (Transform* need = ChildNamed(root, "Need")) {
        HeadCanvas(*need->gameObject);
        if (Transform* bubble = need->Find("Bubble")) {
            StretchedImage(*bubble->gameObject, "speech_bubble");
            if (Transform* iconNode = bubble->Find("Icon")) {
                iconNode->gameObject->AddComponent<engine::UIRect>()->Stretch(20, 25, 20, 15);
                icon = iconNode->gameObject->AddComponent<engine::Image>();
                icon->raycastTarget = false;
            }
        }
    }

    Customer* customer = root.AddComponent<Customer>();
    customer->commodityType = icon;
    if (Transform* effects = ChildNamed(root, "Effects"))
        for (int i = 0; i < static_cast<int>(customer->eff.size()) && i < effects->ChildCount();
             ++i)
            customer->eff[i] = effects->GetChild(i)->gameObject;
}

void SubsystemWiring::DecorateCoin(GameObject& root) {
    root.AddComponent<Price>();
}
