#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The folder that holds both stores ("save.db" and "prefs.db"). It is, in this order: the
// folder given on the command line (--data-dir), else $XDG_DATA_HOME/critter-clinic when that
// variable holds an absolute path, else $HOME/.local/share/critter-clinic.
class DataDirectory {
  public:
    // Reads one environment variable; nullopt when it is not set.
    using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

    static std::optional<std::string> ProcessEnvironment(const char* name);

    // The folder by the order above, or an empty path when nothing applies (no HOME).
    static std::filesystem::path Resolve(const std::filesystem::path& override,
                                         const EnvironmentLookup& environment = ProcessEnvironment);

    // Resolves and creates the folder (with its parents). On failure writes one line to the log
    // and returns a directory that is not ready: the game then plays on and keeps nothing. A
    // folder that exists but cannot be written is ready and not writable, also with one line:
    // its stores are opened read-only.
    static DataDirectory Prepare(const std::filesystem::path& override,
                                 const EnvironmentLookup& environment = ProcessEnvironment);

    bool IsReady() const { return ready_; }
    bool IsWritable() const { return ready_ && writable_; }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path SaveFile() const { return ready_ ? path_ / "save.db" : ""; }
    std::filesystem::path PreferencesFile() const { return ready_ ? path_ / "prefs.db" : ""; }

  private:
    std::filesystem::path path_;
    bool ready_ = false;
    bool writable_ = false;
};

}  // namespace engine
