/*
 * Picks the folder for the stores, creates it and records how far it can be used. Prepare takes
 * the path from Resolve, sets ready_ once the folder exists, then writable_ if the write check
 * passes. The environment comes in through a lookup function, so a caller can supply other values
 * than those of the process.
 */
#include "engine/storage/DataDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/text/PrintableText.h"

namespace engine {

namespace {
constexpr const char* kFolderName = "critter-clinic";
}  // namespace

// Copies the value, because a later change to the environment may invalidate getenv's pointer. A
// variable set to nothing gives an empty string rather than nullopt, so Resolve has to rule that
// out too.
std::optional<std::string> DataDirectory::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& override,
                                             const EnvironmentLookup& environment) {
    if (!override.empty()) return override;
    // A relative or empty XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules
    // ask.
    std::optional<std::string> xdg = environment("XDG_DATA_HOME");
    if (xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / kFolderName;
    }
    std::optional<std::string> home = environment("HOME");
    if (home && !home->empty()) {
        // With HOME as "/home/player" this gives "/home/player/.local/share/critter-clinic".
        return std::filesystem::path(*home) / ".local" / "share" / kFolderName;
    }
    return {};
}

DataDirectory DataDirectory::Prepare(const std::filesystem::path& override,
                                     const EnvironmentLookup& environment) {
    DataDirectory directory;
    directory.path_ = Resolve(override, environment);
    if (directory.path_.empty()) {
        Log::Warning(
            "data directory: neither --data-dir, XDG_DATA_HOME nor HOME is set; the game plays "
            "on, but progress will not be kept");
        return directory;
    }
    const std::string shown = PrintableText(directory.path_.string());
    std::error_code ec;
    std::filesystem::create_directories(directory.path_, ec);
    // is_directory sets ec again, so the message below can tell a failed call from a path that is
    // something other than a folder.
    if (ec || !std::filesystem::is_directory(directory.path_, ec)) {
        Log::Warning(
            "data directory: cannot create %s (%s); the game plays on, but progress will "
            "not be kept",
            shown.c_str(), ec ? ec.message().c_str() : "not a directory");
        return directory;
    }
    directory.ready_ = true;
    // access also fails on a read-only file system, which the folder's permission bits alone would
    // not show.
    directory.writable_ = ::access(directory.path_.c_str(), W_OK) == 0;
    if (!directory.writable_) {
        Log::Warning(
            "data directory: %s is read-only; the saved game is shown, but changes will "
            "not be kept",
            shown.c_str());
    }
    return directory;
}

}  // namespace engine
