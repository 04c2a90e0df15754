#include "game/customers/Shop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/core/GameManager.h"
#include "game/core/ObjectPool.h"
#include "game/core/ShopState.h"
#include "game/customers/Customer.h"
#include "game/expansion/ShopControl.h"

using engine::GameObject;
using engine::Transform;

void Shop::Awake() {
    if (Transform* p = transform->Parent())
        _ShopControl = p->gameObject->GetComponent<ShopControl>();
}

void Shop::OnEnable() {
    CreateNormalCustomer();
}

void Shop::CreateNormalCustomer() {
    if (!_ShopControl || _ShopControl->states != BuildingStates::Show) return;
    if (ShopState* shop = ShopState::Of(_ShopControl->ShopId())) StartRoutine(CustomerCount(*shop));
}

engine::Routine Shop::CustomerCount(const ShopState& shop) {
    // The counter list is read again before every pass: counters registered meanwhile
    // lengthen the wave.
    for (size_t i = 0; i < shop.shopPosList.size(); ++i) {
        co_await engine::WaitForSeconds{kWaveInterval};
        SpawnAtRandomPoint(shop, 0, &random);
    }
}

Customer* Shop::CreateCounterCustomer(int shopId) {
    ShopState* shop = ShopState::Of(shopId);
    return shop ? SpawnAtRandomPoint(*shop, shop->CounterSpawnChoices(), nullptr) : nullptr;
}

Customer* Shop::CreateReplacementCustomer(ShopType shopType) {
    ShopState* shop = ShopState::Of(shopType);
    return shop ? SpawnAtRandomPoint(*shop, 0, nullptr) : nullptr;
}

Customer* Shop::SpawnAtRandomPoint(const ShopState& shop, int choices, int32_t* chosen) {
    GameManager* gm = GameManager::Instance();
    const std::vector<Transform*>& spawnPoints = shop.pos;
    if (!gm || gm->animal.empty() || spawnPoints.empty()) return nullptr;
    // The animal is drawn first, then the spawn point.
    const engine::Template* animal =
        gm->animal[engine::Random::Range(0, static_cast<int>(gm->animal.size()))];
    int count = static_cast<int>(spawnPoints.size());
    if (choices > 0) count = std::min(count, choices);
    int point = engine::Random::Range(0, count);
    if (chosen) *chosen = point;
    if (!animal || !spawnPoints[point]) return nullptr;
    const std::string pool = animal->Name() + shop.PoolSuffix();
    const size_t members = ObjectPool::Instance().PoolSize(pool);
    Transform* spawned = ObjectPool::Instance().Spawn(pool, animal, {}, spawnPoints[point]);
    // A customer goes back under the point it came from when it stands up: with a new member,
    // room at every point for the whole pool, so that standing up allocates nothing.
    if (ObjectPool::Instance().PoolSize(pool) != members)
        for (Transform* p : spawnPoints)
            if (p) p->ReserveChildren(p->ChildCount() + static_cast<int>(members) + 1);
    Customer* customer = spawned->gameObject->GetComponent<Customer>();
    if (customer) customer->G();
    return customer;
}
