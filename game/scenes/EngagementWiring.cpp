/*
 * Adds the mission counter to "Managers", then the data manager filled with the reward, goal and
 * waiter price tables copied from the layout, and hands over to the blind box wiring last. Without
 * a "Managers" object both components are skipped.
 */
#include "engine/core/GameObject.h"
#include "game/engagement/DataManager.h"
#include "game/engagement/MissionCounter.h"
#include "game/scenes/MainSceneContext.h"
#include "game/scenes/SubsystemWiring.h"

void SubsystemWiring::WireEngagement(MainSceneContext& context) {
    // The daily missions count from the game's events.
    if (engine::GameObject* managers = context.Find("Managers"))
        managers->AddComponent<MissionCounter>();
    WireDataManager(context);
    WireBlindBoxes(context);
}

void SubsystemWiring::WireDataManager(MainSceneContext& context) {
    engine::GameObject* managers = context.Find("Managers");
    if (!managers) return;
    DataManager* data = managers->AddComponent<DataManager>();
    const layout::DataManagerData& tables = context.layout.dataManager;
    data->dailyReward.assign(tables.dailyReward.begin(), tables.dailyReward.end());
    data->dailyGoals.assign(tables.dailyGoals.begin(), tables.dailyGoals.end());
    data->adIsRelease = tables.adIsRelease;
    // The waiter prices by hire slot, as the layout gives them to each shop.
    for (const layout::Shop& shop : context.layout.shops) {
        if (shop.id != 0 && shop.id != 1) continue;
        std::vector<int32_t>& prices = shop.id == 0 ? data->waiterPriceOne : data->waiterPriceTwo;
        // Sized by the slot count and filled by id, so the list's order does not matter: ids 1, 0
        // with prices 300, 200 give {200, 300}. An id outside the range is dropped, and one that
        // no slot uses keeps price 0.
        prices.assign(shop.waiters.size(), 0);
        for (const layout::WaiterSlot& w : shop.waiters)
            if (w.id >= 0 && w.id < static_cast<int>(prices.size()))
                prices[static_cast<size_t>(w.id)] = w.price;
    }
}
