/*
 * Holds the two stores in function-local statics: Open fills both slots, Close empties them, and
 * Save or Prefs fills an empty one on demand.
 */
#include "engine/storage/Storage.h"

#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveStore.h"

namespace engine {

namespace {
std::unique_ptr<SaveStore>& SaveSlot() {
    static std::unique_ptr<SaveStore> store;
    return store;
}
std::unique_ptr<PreferencesStore>& PrefsSlot() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}
}  // namespace

void Storage::Open(const std::filesystem::path& directory, StoreAccess access) {
    // Destroys the old stores first; assignment alone would build each new store while the old one
    // still held its file.
    Close();
    SaveSlot() = std::make_unique<SaveStore>(directory / "save.db", access);
    PrefsSlot() = std::make_unique<PreferencesStore>(directory / "prefs.db", access);
}

void Storage::Close() {
    // References handed out earlier by Save() and Prefs() dangle from here on.
    SaveSlot().reset();
    PrefsSlot().reset();
}

bool Storage::IsOpen() {
    // Looks at the save store only.
    return SaveSlot() && SaveSlot()->IsOpen();
}

SaveStore& Storage::Save() {
    // A store on no file keeps nothing and gives defaults, so game code never checks.
    if (!SaveSlot()) SaveSlot() = std::make_unique<SaveStore>(std::filesystem::path{});
    return *SaveSlot();
}

PreferencesStore& Storage::Prefs() {
    if (!PrefsSlot()) PrefsSlot() = std::make_unique<PreferencesStore>(std::filesystem::path{});
    return *PrefsSlot();
}

}  // namespace engine
