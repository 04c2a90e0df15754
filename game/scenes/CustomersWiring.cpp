#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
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

Transform* ChildNamed(GameObject& root, const char* path) {
    Transform* t = root.transform->Find(path);
    if (!t) engine::Log::Error("error: \"%s\" has no child \"%s\"", root.Name().c_str(), path);
    return t;
}

void WireShopContent(MainSceneContext& context, ShopState* state, const layout::Shop& shop) {
    const std::string mode = names::ShopName(shop.shopType) + "/" + names::kMode;
    if (GameObject* content = Required(context, mode)) content->AddComponent<Shop>();

    for (size_t i = 0; i < shop.waitingSpots.size(); ++i) {
        GameObject* spot =
            Required(context, mode + "/" + names::WaitingSpotName(static_cast<int>(i)));
        if (!spot) continue;
        Wait* wait = spot->AddComponent<Wait>();
        if (state) state->customerPos.push_back(wait);
    }

    if (GameObject* table = Required(context, mode + "/MoneyTable")) {
        Table* t = table->AddComponent<Table>();
        t->content = table->transform->Find("Money");
        t->temporaryContent = table->transform->Find("Temporary");
        t->shopId = shop.id;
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

}  // namespace

void SubsystemWiring::WireCustomers(MainSceneContext& context) {
    // The managers wake with the rest of the scene, after the wiring: reach the game manager
    // through its object.
    GameObject* managers = Required(context, "Managers");
    GameManager* gm = managers ? managers->GetComponent<GameManager>() : nullptr;
    for (const layout::Shop& shop : context.layout.shops)
        WireShopContent(context, gm ? gm->ShopOf(shop.id) : nullptr, shop);
    // The counters register themselves in the shops' counter lists (CounterController), and
    // an unlocked shop's Shop sends its opening wave for them.
}

void SubsystemWiring::DecorateCustomer(GameObject& root, const layout::CustomerTemplate& data) {
    (void)data;
    // The animal's "Mesh" is only drawn: nothing in play reads its pose.
    if (Transform* mode = ChildNamed(root, names::kMode))
        mode->gameObject->AddComponent<engine::Animator>(CustomerAnimator::Controller())->posing =
            engine::Animator::Posing::WhenDrawn;
    // The ring and the bubble are dressed as world labels already (WorldUi::DressCustomer);
    // the customer fills the ring, sets the bubble's icon and turns both to the camera.
    Customer* customer = root.AddComponent<Customer>();
    if (Transform* icon = ChildNamed(root, "Need/Bubble/Icon"))
        customer->commodityType = icon->gameObject->GetComponent<engine::Image>();
    if (Transform* effects = ChildNamed(root, "Effects"))
        for (int i = 0; i < static_cast<int>(customer->eff.size()) && i < effects->ChildCount();
             ++i)
            customer->eff[i] = effects->GetChild(i)->gameObject;
}

void SubsystemWiring::DecorateCoin(GameObject& root) {
    root.AddComponent<Price>();
}
