/*
 * Brings customers in by drawing a random animal and spawn point, taking the animal from a pool
 * and starting its visit. Enabling the component launches a timed wave as a routine, while the two
 * static calls spawn one customer at once; all of them end in SpawnAtRandomPoint. Awake has to
 * find the shop control first, since the wave depends on its state and id.
 */
#include "game/customers/Shop.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/customers/Customer.h"
#include "game/expansion/ShopControl.h"

using engine::GameObject;
using engine::Transform;

namespace {

const char* Suffix(int shopId) {
    return shopId == 0 ? "1" : "2";
}

}  // namespace

void Shop::Awake() {
    if (Transform* p = transform->Parent())
        _ShopControl = p->gameObject->GetComponent<ShopControl>();
}

void Shop::OnEnable() {
    CreateNormalCustomer();
}

void Shop::CreateNormalCustomer() {
    GameManager* gm = GameManager::Instance();
    // A shop that is not yet in the Show state gets no wave and no retry from here; it takes
    // another enable or call.
    if (!gm || !_ShopControl || _ShopControl->states != BuildingStates::Show) return;
    switch (_ShopControl->ShopId()) {
        case 0:
            StartRoutine(CustomerCount(gm->shopOnePosList, gm->posOne, Suffix(0)));
            break;
        case 1:
            StartRoutine(CustomerCount(gm->shopTwoPosList, gm->posTwo, Suffix(1)));
            break;
        default:
            break;
    }
}

// Both lists are references used across waits, so they must outlive the routine. The suffix is a
// copy because the caller's temporary is gone by the first resume.
engine::Routine Shop::CustomerCount(const std::vector<GameObject*>& counters,
                                    const std::vector<Transform*>& spawnPoints,
                                    std::string suffix) {
    // The counter list is read again before every pass: counters registered meanwhile
    // lengthen the wave.
    for (size_t i = 0; i < counters.size(); ++i) {
        // The wait comes before the spawn: three counters give customers at about 2, 4 and 6 s.
        co_await engine::WaitForSeconds{kWaveInterval};
        SpawnAtRandomPoint(spawnPoints, 0, suffix, &random);
    }
}

Customer* Shop::CreateCounterCustomer(int shopId) {
    GameManager* gm = GameManager::Instance();
    if (!gm || (shopId != 0 && shopId != 1)) return nullptr;
    // The Hospital's counter customers come in by the two spawn points nearest its door.
    if (shopId == 0) return SpawnAtRandomPoint(gm->posOne, 2, Suffix(0), nullptr);
    return SpawnAtRandomPoint(gm->posTwo, 0, Suffix(1), nullptr);
}

Customer* Shop::CreateReplacementCustomer(ShopType shop) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    int shopId = shop == ShopType::Hospital ? 0 : 1;
    return SpawnAtRandomPoint(shopId == 0 ? gm->posOne : gm->posTwo, 0, Suffix(shopId), nullptr);
}

Customer* Shop::SpawnAtRandomPoint(const std::vector<Transform*>& spawnPoints, int choices,
                                   const std::string& suffix, int32_t* chosen) {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->animal.empty() || spawnPoints.empty()) return nullptr;
    // The animal is drawn first, then the spawn point.
    const engine::Template* animal =
        gm->animal[engine::Random::Range(0, static_cast<int>(gm->animal.size()))];
    int count = static_cast<int>(spawnPoints.size());
    // The cap never exceeds the list: 5 points with 2 choices draw index 0 or 1, and a single
    // point draws 0.
    if (choices > 0) count = std::min(count, choices);
    int point = engine::Random::Range(0, count);
    if (chosen) *chosen = point;
    if (!animal || !spawnPoints[point]) return nullptr;
    // The suffix is part of the pool key, so the same animal is pooled separately for each shop.
    Transform* spawned =
        ObjectPool::Instance().Spawn(animal->Name() + suffix, animal, {}, spawnPoints[point]);
    Customer* customer = spawned->gameObject->GetComponent<Customer>();
    if (customer) customer->G();
    return customer;
}
