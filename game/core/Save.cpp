/*
 * Fills the progress arrays from the save store at start and copies them back in two groups, the
 * shop progress and the money tables. Awake merges stored entries over the scene's own, and the
 * slot getters then hand out pointers to the live arrays. Code that edits an array through such a
 * pointer has to call SaveDate afterwards, since the edit itself marks nothing as changed.
 */
#include "game/core/Save.h"

#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "game/core/Key.h"
#include "game/core/SaveWriter.h"

namespace {

// A stored array may come from an older, smaller clinic: keep what it holds and take the
// scene's own entries for the rest, so no index runs past its end.
template <class T>
std::vector<T> LoadExtended(const char* key, const std::vector<T>& scene,
                            std::vector<T> (engine::SaveStore::*load)(std::string_view,
                                                                      const std::vector<T>&) const,
                            size_t* storedSize = nullptr) {
    std::vector<T> stored = (engine::Storage::Save().*load)(key, scene);
    // Taken before the padding below, which would hide the stored length: with 5 stored and 8
    // scene entries it records 5, then 3 are appended. A stored array at least as long leaves it
    // untouched.
    if (storedSize && stored.size() < scene.size()) *storedSize = stored.size();
    for (size_t i = stored.size(); i < scene.size(); ++i) stored.push_back(scene[i]);
    return stored;
}

}  // namespace

void Save::Awake() {
    instance = this;
    using S = engine::SaveStore;
    // Each member goes in as the scene's values and comes out merged, so the scene must have
    // filled it before Awake.
    shop = LoadExtended<bool>(Key::Shop, shop, &S::GetBoolArray);
    shopPrice = LoadExtended<int32_t>(Key::ShopPrice, shopPrice, &S::GetIntArray);
    areaOne = LoadExtended<int32_t>(Key::AreaOne, areaOne, &S::GetIntArray);
    areaTwo = LoadExtended<int32_t>(Key::AreaTwo, areaTwo, &S::GetIntArray);
    counterOne =
        LoadExtended<int32_t>(Key::CounterOne, counterOne, &S::GetIntArray, &countersStored_[0]);
    counterTwo =
        LoadExtended<int32_t>(Key::CounterTwo, counterTwo, &S::GetIntArray, &countersStored_[1]);
    waiterOne = LoadExtended<bool>(Key::WaiterOne, waiterOne, &S::GetBoolArray);
    waiterTwo = LoadExtended<bool>(Key::WaiterTwo, waiterTwo, &S::GetBoolArray);
    tableCoins = LoadExtended<int32_t>(Key::TableCoins, tableCoins, &S::GetIntArray);
    tableGold = LoadExtended<int32_t>(Key::TableGold, tableGold, &S::GetIntArray);
    // The game starts on what the store holds: nothing is waiting to be written.
    SaveWriter::Reset();
}

void Save::Update() {
    SaveWriter::Retry();
}

void Save::OnDestroy() {
    // A newer instance may have taken the pointer already, and it must stay.
    if (instance == this) instance = nullptr;
}

std::vector<int32_t>* Save::AreaSlots(int shopId) {
    return shopId == 0 ? &areaOne : shopId == 1 ? &areaTwo : nullptr;
}

std::vector<int32_t>* Save::CounterSlots(int shopId) {
    return shopId == 0 ? &counterOne : shopId == 1 ? &counterTwo : nullptr;
}

// With 5 counters recorded, ids 5 and up count as added. Negative ids are refused before the cast,
// which would turn them into huge indexes.
bool Save::CounterAddedSince(int shopId, int32_t id) const {
    return (shopId == 0 || shopId == 1) && id >= 0 &&
           static_cast<size_t>(id) >= countersStored_[shopId];
}

std::vector<bool>* Save::WaiterSlots(int shopId) {
    return shopId == 0 ? &waiterOne : shopId == 1 ? &waiterTwo : nullptr;
}

// Only marks the arrays as changed; StoreArrays does the copying.
void Save::SaveDate() {
    SaveWriter::Changed(SaveWriter::Arrays);
}

void Save::StoreArrays(engine::SaveStore& store) const {
    store.SetBoolArray(Key::Shop, shop);
    store.SetIntArray(Key::ShopPrice, shopPrice);
    store.SetIntArray(Key::AreaOne, areaOne);
    store.SetIntArray(Key::AreaTwo, areaTwo);
    store.SetIntArray(Key::CounterOne, counterOne);
    store.SetIntArray(Key::CounterTwo, counterTwo);
    store.SetBoolArray(Key::WaiterOne, waiterOne);
    store.SetBoolArray(Key::WaiterTwo, waiterTwo);
}

void Save::StoreTables(engine::SaveStore& store) const {
    store.SetIntArray(Key::TableCoins, tableCoins);
    store.SetIntArray(Key::TableGold, tableGold);
}
