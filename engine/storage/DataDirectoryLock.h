#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One copy of the game per data directory: an exclusive flock on "game.lock" inside it, held
// for as long as this object lives. The kernel drops the lock when the process ends, however it
// ends, so a crash or a kill never leaves a stale lock behind. Two copies writing one pair of
// stores would each store its own balance over the other's.
class DataDirectoryLock {
  public:
    enum class State {
        Held,         // this process holds the lock
        HeldByOther,  // another process holds it: do not touch the stores
        Unavailable,  // no lock file can be opened (`Problem()` says why)
    };

    static constexpr const char* kFileName = "game.lock";

    // Takes the lock without waiting.
    static DataDirectoryLock Take(const std::filesystem::path& directory);

    DataDirectoryLock(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
    ~DataDirectoryLock();

    State GetState() const { return state_; }
    // The process id that the holder wrote into the lock file, or 0 when unknown.
    long HolderPid() const { return holderPid_; }
    const std::string& Problem() const { return problem_; }

  private:
    DataDirectoryLock() = default;
    void Release();

    int fd_ = -1;
    State state_ = State::Unavailable;
    long holderPid_ = 0;
    std::string problem_;
};

}  // namespace engine
