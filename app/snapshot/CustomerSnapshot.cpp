/*
 * Reports the customers, beds, tables, waiters and doors of a scene, each as an array with one
 * object per component found. Small helpers turn transforms into floor positions, counter numbers
 * and shop ids. Most values are read from the components, but a table's money comes from
 * TableMoney and a waiter's hiring from Save.
 */
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "app/snapshot/SnapshotMembers.h"
#include "engine/core/FirstSeenNumbers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/Save.h"
#include "game/customers/Customer.h"
#include "game/customers/Door.h"
#include "game/customers/ResetControl.h"
#include "game/customers/Table.h"
#include "game/customers/TableMoney.h"
#include "game/customers/Waiter.h"

using nlohmann::json;

namespace {

// Three decimals: 1.23456 becomes 1.235. The double constants make the arithmetic double, so float
// noise does not reach the output.
double Round3(float v) {
    return std::round(v * 1000.0) / 1000.0;
}

// Height is dropped: a position of (1.5, 0.2, -3) gives [1.5, -3.0].
json FloorPoint(const engine::Transform* t) {
    engine::Vector3 p = t->Position();
    return json::array({Round3(p.x), Round3(p.z)});
}

// Customers are numbered in the order the snapshots first see them; pooled objects keep
// their number through every visit, and a new session in the same process numbers from 1.
int CustomerId(const Customer* customer) {
    // Static, so the numbering carries over from one snapshot to the next; a local table would
    // number afresh at each call.
    static engine::FirstSeenNumbers ids;
    return ids.NumberOf(*customer->gameObject);
}

// "Counter3" -> 3.
int CounterId(const engine::Transform* counter) {
    const std::string& name = counter->gameObject->Name();
    // Reading starts at the first digit and stoi stops at the next non-digit, so "Counter12b"
    // gives 12. A name without digits gives -1, and stoi, which would throw on it, is not reached.
    size_t digits = name.find_first_of("0123456789");
    return digits == std::string::npos ? -1 : std::stoi(name.substr(digits));
}

// The shop is told by the name of the topmost ancestor: "Bathe" is 1 and any other root is 0, so
// renaming that root object would move its beds to shop 0.
int ShopIdOf(const engine::Transform* t) {
    const engine::Transform* root = t;
    while (root->Parent()) root = root->Parent();
    return root->gameObject->Name() == "Bathe" ? 1 : 0;
}

}  // namespace

json SnapshotMembers::Customers(engine::Scene& scene) {
    json out = json::array();
    for (Customer* c : scene.FindObjectsOfType<Customer>()) {
        // commodityIndex is one lower than the CommodityType value, so index 0 is named as type 1.
        // Dropping the + 1 would shift each need by one.
        out.push_back(
            {{"id", CustomerId(c)},
             {"shop", ShopTypeName(c->shopType)},
             {"state", CustomerStatesName(c->states)},
             {"need", CommodityTypeName(static_cast<CommodityType>(c->commodityIndex + 1))},
             {"pos", FloorPoint(c->transform)}});
    }
    return out;
}

json SnapshotMembers::Beds(engine::Scene& scene) {
    json out = json::array();
    for (ResetControl* bed : scene.FindObjectsOfType<ResetControl>(true)) {
        // The bed sits at Counter/Mode/Bed; the counter's "Mode" shows once it is unlocked.
        const engine::Transform* mode = bed->transform->Parent();
        // A bed with fewer than two ancestors has no counter and gets id -1.
        const engine::Transform* counter = mode ? mode->Parent() : nullptr;
        out.push_back({{"name", bed->transform->Path()},
                       {"shopId", ShopIdOf(bed->transform)},
                       {"id", counter ? CounterId(counter) : -1},
                       {"unlocked", bed->gameObject->ActiveInHierarchy()},
                       {"occupied", bed->resetStates == ReseStates::Someone},
                       {"need", CommodityTypeName(bed->commodityType)}});
    }
    return out;
}

json SnapshotMembers::Tables(engine::Scene& scene) {
    json out = json::array();
    for (Table* table : scene.FindObjectsOfType<Table>(true)) {
        // What the table holds and stores: its coins lying there or on their way to the keeper,
        // and the gold they add to the balance as they arrive.
        TableMoney::Pile held = TableMoney::Held(table->shopId);
        // The money is looked up by shop id, not by table object. "lying" counts the children of
        // the table's content instead, so it can differ from "coins" while some are on their way
        // to the keeper.
        out.push_back({{"name", table->transform->Path()},
                       {"shopId", table->shopId},
                       {"coins", held.coins},
                       {"gold", held.gold},
                       {"lying", table->content ? table->content->ChildCount() : 0}});
    }
    return out;
}

json SnapshotMembers::Waiters(engine::Scene& scene) {
    json out = json::array();
    for (Waiter* w : scene.FindObjectsOfType<Waiter>(true)) {
        // Hiring is read from the save's flags for the waiter's shop, not from the waiter itself.
        // Without a Save the pointer is null and nobody counts as hired.
        const std::vector<bool>* flags =
            Save::instance ? Save::instance->WaiterSlots(static_cast<int>(w->shop)) : nullptr;
        // The checks must precede the lookup, since operator[] on a vector does not check its
        // range. With two flags, id 2 fails 2 < 2 and is reported as not hired.
        bool hired =
            flags && w->id >= 0 && static_cast<size_t>(w->id) < flags->size() && (*flags)[w->id];
        json carrying = nullptr;
        // A carried customer takes precedence over a commodity; with neither, the member stays
        // null.
        if (w->CarriesCustomer())
            carrying = "Customer";
        else if (CommodityType type = w->CarriedCommodity(); type != CommodityType::NULL_)
            carrying = CommodityTypeName(type);
        out.push_back({{"shopId", static_cast<int>(w->shop)},
                       {"id", w->id},
                       {"hired", hired},
                       {"state", WaiterStatesName(w->waiterStates)},
                       {"pos", FloorPoint(w->transform)},
                       {"carrying", carrying}});
    }
    return out;
}

json SnapshotMembers::Doors(engine::Scene& scene) {
    json out = json::array();
    for (Door* door : scene.FindObjectsOfType<Door>(true))
        out.push_back({{"name", door->gameObject->Name()}, {"open", door->IsOpen()}});
    return out;
}
