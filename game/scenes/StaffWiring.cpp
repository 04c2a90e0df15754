/*
 * Attaches the staff behaviour to objects the scene builders have already placed. WireStaff puts
 * the two managers on "Managers", goes through each shop's waiter slots and then the world's
 * doors, and connects the buttons last, because their handlers need the managers. Objects are
 * looked up by path through Required, and a step whose object comes back null is skipped while the
 * rest carries on.
 */
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "game/customers/Door.h"
#include "game/customers/DoorVertical.h"
#include "game/customers/Waiter.h"
#include "game/customers/WaiterAnimations.h"
#include "game/customers/WaiterManager.h"
#include "game/presentation/ButtonManager.h"
#include "game/presentation/HiringDialogBuilder.h"
#include "game/presentation/HudBuilder.h"
#include "game/scenes/LayoutNames.h"
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

using engine::GameObject;
namespace names = layout::names;

namespace {

void WireWaiter(MainSceneContext& context, const layout::Shop& shop, const layout::WaiterSlot& w) {
    GameObject* object =
        Required(context, names::ShopContentPath(shop.shopType, names::WaiterName(w.id)));
    if (!object) return;
    const layout::Agent& rig = context.layout.waiterRig.agent;
    auto* agent = object->AddComponent<engine::NavMeshAgent>();
    // Walking speed is a constant of Waiter, while turning speed and stopping distance come from
    // the layout's one waiterRig, so waiters in both shops move alike.
    agent->speed = Waiter::kWalkSpeed;
    agent->angularSpeed = rig.angularSpeed;
    agent->stoppingDistance = rig.stoppingDistance;
    // The figure's joints are only drawn: nothing in play reads them.
    if (engine::Transform* mode = object->transform->Find(names::kMode))
        mode->gameObject->AddComponent<engine::Animator>(WaiterAnimations::Controller())->posing =
            engine::Animator::Posing::WhenDrawn;
    Waiter* waiter = object->AddComponent<Waiter>();
    // The layout's shop id is cast straight to ShopType, so the ids in the layout and the enum's
    // values must keep the same numbering.
    waiter->shop = static_cast<ShopType>(shop.id);
    waiter->id = w.id;
    // A spot that is not found is left out rather than stored as null, so readers of hangOutPos
    // need no null check for it, but an index there equals the layout's number only when every
    // spot was found.
    for (size_t i = 0; i < shop.hangOutSpots.size(); ++i)
        if (GameObject* spot = Required(
                context, names::ShopContentPath(shop.shopType, names::HangOutName(int(i)))))
            waiter->hangOutPos.push_back(spot->transform);
}

void WireDoor(MainSceneContext& context, const layout::Door& d) {
    GameObject* object = Required(context, d.name);
    if (!object) return;
    Door* door = d.kind == layout::DoorKind::DoorVertical ? object->AddComponent<DoorVertical>()
                                                          : object->AddComponent<Door>();
    door->value1 = d.value1;
    door->value2 = d.value2;
    // These two are also where MainSceneBuilder::BuildDoors puts the leaves, "Left" at value3 and
    // "Right" at value4, so both places must read the same fields.
    door->value3 = d.value3;
    door->value4 = d.value4;
}

// Accepts a null object or one without a Button and then does nothing, so the result of Required
// can be passed in directly.
void OnClick(GameObject* object, std::function<void()> handler) {
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener(std::move(handler));
}

// The hiring dialog's slots answer to WaiterManager, the mission button to ButtonManager.
void WireButtons(MainSceneContext& context, WaiterManager* waiters, ButtonManager* buttons) {
    std::string hud = HudBuilder::kCanvas;
    if (GameObject* desk = Required(context, hud + "/ServiceDesk")) {
        std::vector<HiringDialogBuilder::Slot> slots = HiringDialogBuilder::Slots(*desk);
        for (size_t i = 0; i < slots.size(); ++i) {
            // Both lists grow together, so index i means the same dialog slot in each of them and
            // in the HireWaiter call.
            waiters->recruited.push_back(slots[i].hired);
            waiters->receive.push_back(slots[i].hire);
            // The handler runs long after this loop has ended, so it holds its own copies of the
            // index and the manager pointer; a captured reference to i would dangle.
            OnClick(slots[i].hire, [waiters, i] { waiters->HireWaiter(static_cast<int>(i)); });
        }
    }
    OnClick(Required(context, hud + "/MissionBtn"), [buttons] { buttons->Mission(); });
}

}  // namespace

void SubsystemWiring::WireStaff(MainSceneContext& context) {
    GameObject* managers = Required(context, "Managers");
    if (!managers) return;
    auto* waiters = managers->AddComponent<WaiterManager>();
    auto* buttons = managers->AddComponent<ButtonManager>();
    for (const layout::Shop& shop : context.layout.shops)
        for (const layout::WaiterSlot& w : shop.waiters) WireWaiter(context, shop, w);
    for (const layout::Door& door : context.layout.world.doors) WireDoor(context, door);
    WireButtons(context, waiters, buttons);
}
