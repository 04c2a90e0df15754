#pragma once

#include <filesystem>
#include <memory>

#include "engine/storage/StoreAccess.h"

namespace engine {

class SaveStore;
class PreferencesStore;

// The process's two stores, reached from anywhere as game code expects. The app opens them
// once in the data directory; until then (and in plain unit tests) they are in-memory-less
// stores on no file, whose loads give defaults.
class Storage {
  public:
    // Opens "save.db" and "prefs.db" in `directory`, closing any stores open before.
    static void Open(const std::filesystem::path& directory,
                     StoreAccess access = StoreAccess::ReadWrite);
    static void Close();
    static bool IsOpen();

    static SaveStore& Save();
    static PreferencesStore& Prefs();
};

}  // namespace engine
