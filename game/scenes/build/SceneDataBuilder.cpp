/*
 * Carries the layout's data into the manager components in two passes. BuildManagers makes the
 * manager objects and sets the save defaults before anything else is placed. FillGameManager runs
 * once templates and shops exist, and turns names into template pointers and paths into
 * transforms. What it cannot find becomes null in the lists it fills, so positions still match the
 * layout.
 */
#include "game/scenes/build/SceneDataBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/Save.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/UIManager.h"
#include "game/scenes/LayoutNames.h"
#include "game/scenes/build/ModelFactory.h"
#include "game/scenes/build/SceneParts.h"

using engine::GameObject;
namespace names = layout::names;

void SceneDataBuilder::BuildManagers() {
    GameObject* managers = parts_.Node("Managers", nullptr, {});
    Save* save = managers->AddComponent<Save>();
    const layout::SaveDefaults& s = parts_.layout.save;
    save->shop = s.shop;
    // assign replaces whatever the component's lists already held, so the layout's defaults never
    // end up behind older entries.
    save->shopPrice.assign(s.shopPrice.begin(), s.shopPrice.end());
    save->areaOne.assign(s.areaOne.begin(), s.areaOne.end());
    save->areaTwo.assign(s.areaTwo.begin(), s.areaTwo.end());
    save->counterOne.assign(s.counterOne.begin(), s.counterOne.end());
    save->counterTwo.assign(s.counterTwo.begin(), s.counterTwo.end());
    save->waiterOne = s.waiterOne;
    save->waiterTwo = s.waiterTwo;
    managers->AddComponent<GameManager>();
    parts_.Node("Content", nullptr, {});  // the world parent of commodities in flight
    parts_.Node("HUD", nullptr, {})->AddComponent<UIManager>();
    parts_.Node("Audio", nullptr, {})->AddComponent<AudioManager>();
}

void SceneDataBuilder::FillGameManager() {
    // Needs BuildManagers to have run: the result of Find is used without a check.
    GameManager* gm = parts_.scene.Find("Managers")->GetComponent<GameManager>();
    const layout::GameManagerData& data = parts_.layout.gameManager;
    // Hands out pointers into the template map. Adding entries to a std::map does not move the
    // others, so they stay valid until an entry is removed or the map goes away.
    auto templ = [this](const std::string& name) -> const engine::Template* {
        auto it = templates_.find(name);
        return it == templates_.end() ? nullptr : &it->second;
    };
    auto at = [this](const std::string& path) -> engine::Transform* {
        GameObject* o = parts_.scene.Find(path);
        return o ? o->transform : nullptr;
    };
    for (const std::string& name : data.commodityModels)
        gm->commodityPrefabs.push_back(templ(name));
    gm->content = at("Content");
    gm->moneyPrefab = templ(data.coinModel);
    gm->commodityHeight.assign(data.commodityHeight.begin(), data.commodityHeight.end());
    gm->customerHeight = data.customerHeight;
    for (const layout::Icon& icon : data.commodityIcons) gm->commodityIcons.push_back(icon.shape);
    for (const std::string& name : data.animals) gm->animal.push_back(templ(name));
    // The two target lists differ only in the case of one letter: _Materials takes the ordinary
    // face colours, _materials those of served customers.
    for (const layout::FaceMaterial& m : data.faceMaterials)
        gm->_Materials.push_back(ModelFactory::ToColor(m.colour));
    for (const layout::FaceMaterial& m : data.servedFaceMaterials)
        gm->_materials.push_back(ModelFactory::ToColor(m.colour));
    gm->streamer = templ(data.streamerModel);

    for (const layout::Shop& shop : parts_.layout.shops) {
        ShopState* state = gm->ShopOf(shop.id);
        if (!state) continue;
        // Spawn points hang directly under the shop's node, while the till, money table, seats,
        // stations and waiters sit one level deeper.
        const std::string root = names::ShopName(shop.shopType) + "/";
        const std::string mode = root + names::kMode + "/";
        state->till = at(mode + "Till");
        state->moneyContent = at(mode + "MoneyTable/Money");
        state->contentMoney = at(mode + "MoneyTable/Slots");
        for (size_t i = 0; i < shop.spawnPoints.size(); ++i)
            state->pos.push_back(at(root + names::SpawnName(static_cast<int>(i))));
        // The seat's name uses the waiting spot's index, not a count of seats: if only spots 0 and
        // 2 have seats, their transforms land at positions 0 and 1.
        for (size_t i = 0; i < shop.waitingSpots.size(); ++i)
            if (shop.waitingSpots[i].seat)
                state->customerSitPos.push_back(at(mode + names::SeatName(static_cast<int>(i))));
        for (const layout::Station& s : shop.stations) {
            // Commodities count from 1 and the array from 0, so commodity 3 fills entry 2; a value
            // outside the array is skipped.
            int need = static_cast<int>(s.commodity) - 1;
            if (need >= 0 && need < layout::kNeedCount)
                state->commodityPos[need] =
                    at(mode + names::StationName(s.commodity) + "/PickPoint");
        }
        // Hire slots by id: the validator has checked the ids run 0..n-1.
        state->waiter.assign(shop.waiters.size(), nullptr);
        // Both lists get their full size first because the loop writes by id, not in list order:
        // slots listed as 1, 0 still land in entries 1 and 0.
        state->waiterPrice.assign(shop.waiters.size(), 0);
        for (const layout::WaiterSlot& w : shop.waiters) {
            // Keeps an id outside the range from writing past the end of the two lists.
            if (w.id < 0 || w.id >= static_cast<int>(shop.waiters.size())) continue;
            GameObject* waiter = parts_.scene.Find(mode + names::WaiterName(w.id));
            // May be null when the waiter's object is not found; the price is stored either way.
            state->waiter[static_cast<size_t>(w.id)] = waiter;
            state->waiterPrice[static_cast<size_t>(w.id)] = w.price;
        }
    }
}
