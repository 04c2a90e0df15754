/*
 * Renames a database file and its journal companions to the first free ".damaged-N" name.
 * MoveAside asks FreeName for the target, moves the main file and then each companion. The first
 * rename that fails ends the move with an empty path, and what was already moved stays under its
 * new name.
 */
#include "engine/storage/DamagedFileMover.h"

#include <system_error>

namespace engine {

namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// symlink_status does not follow links, so a link whose target is gone still counts as existing.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

std::filesystem::path DamagedFileMover::FreeName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path target = WithSuffix(file, ".damaged-" + std::to_string(n));
        // Companions alone also make a name taken: with only "save.db.damaged-1-wal" present the
        // answer is "save.db.damaged-2", so an old log is never paired with the file moved in.
        if (!Exists(target) && !HasCompanions(target)) return target;
    }
}

bool DamagedFileMover::HasCompanions(const std::filesystem::path& file) {
    for (const char* companion : kCompanions)
        if (Exists(WithSuffix(file, companion))) return true;
    return false;
}

std::filesystem::path DamagedFileMover::MoveAside(const std::filesystem::path& file,
                                                  std::string& error) {
    std::filesystem::path target = FreeName(file);
    std::error_code ec;
    if (Exists(file)) {
        std::filesystem::rename(file, target, ec);
        if (ec) {
            error = "cannot rename it to " + target.string() + ": " + ec.message();
            return {};
        }
    }
    for (const char* companion : kCompanions) {
        std::filesystem::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        // rename would silently replace a file of that name; FreeName picked a target without
        // companions.
        std::filesystem::rename(from, WithSuffix(target, companion), ec);
        if (ec) {
            // A stale companion would be replayed into the fresh store: refuse to go on.
            error = "moved it to " + target.string() + " but cannot move " + from.string() + ": " +
                    ec.message();
            return {};
        }
    }
    return target;
}

}  // namespace engine
