#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Moves a damaged database out of the way so a fresh one can start and nothing is lost:
// "save.db" becomes "save.db.damaged-N" (the first free N from 1), and its journal companions
// ("-wal", "-shm", "-journal") follow under the same new name so SQLite still pairs them.
class DamagedFileMover {
  public:
    // Returns the new path of the file, or an empty path with `error` set. A file that is gone
    // while companions remain (a log left without its database) moves only the companions.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

    // The first "<file>.damaged-N" that neither exists nor has companions; where a copy kept
    // for safety goes too.
    static std::filesystem::path FreeName(const std::filesystem::path& file);

    // Whether any journal companion of `file` exists.
    static bool HasCompanions(const std::filesystem::path& file);
};

}  // namespace engine
