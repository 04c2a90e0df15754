#pragma once

#include <optional>
#include <string>

#include "engine/storage/DataDirectoryLock.h"

// Opens the game's stores in its data directory for this process, as the only copy of the
// game on that directory. Without a data directory the game plays on and keeps nothing; a
// directory that cannot be written opens read-only; both are said once.
class StoresOpening {
  public:
    // False when another copy of the game holds the directory: that is said on stderr, and the
    // stores are not touched. `dataDir` empty: the default data directory.
    bool Open(const std::string& dataDir);

  private:
    // Held as long as this object lives: the game keeps it until it exits.
    std::optional<engine::DataDirectoryLock> lock_;
};
