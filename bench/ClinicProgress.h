#pragma once

#include <cstdint>
#include <vector>

#include "engine/storage/SaveStore.h"
#include "engine/storage/Storage.h"
#include "game/core/Key.h"

namespace clinicprogress {

// What a long-time player's save store holds: every plot of the clinic bought, and with
// `waiters` every waiter hired. Written before "Main" loads, which restores it.
inline void StoreFullClinic(bool waiters) {
    engine::SaveStore& save = engine::Storage::Save();
    save.SetBoolArray(Key::Shop, {true, true});
    save.SetIntArray(Key::AreaOne, std::vector<int32_t>(5, 2));
    save.SetIntArray(Key::AreaTwo, std::vector<int32_t>(5, 2));
    save.SetIntArray(Key::CounterOne, std::vector<int32_t>(6, 2));
    save.SetIntArray(Key::CounterTwo, std::vector<int32_t>(6, 2));
    save.SetBoolArray(Key::WaiterOne, {waiters, waiters});
    save.SetBoolArray(Key::WaiterTwo, {waiters, waiters});
}

}  // namespace clinicprogress
