#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

// Folds a database's write-ahead log back into the main file on a thread of its own, through a
// connection of its own. Left to the writing connection, that fold (two fsyncs) would land on
// one write in several hundred and stall its frame by milliseconds. The checkpoint is passive:
// it never blocks the writer, and the writer never waits for it.
class WalCheckpointer {
  public:
    // Opens the connection and starts the thread; IsRunning() is false when that fails.
    // `label` prefixes its one message, should checkpoints fail.
    WalCheckpointer(std::string label, const std::filesystem::path& file);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    bool IsRunning() const { return thread_.joinable(); }
    // Asks for a checkpoint soon; cheap, called after a commit has grown the log.
    void Request();

  private:
    void Run();

    std::string label_;
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    bool reported_ = false;
    std::thread thread_;
};

}  // namespace engine
