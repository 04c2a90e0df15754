#include "engine/storage/WalCheckpointer.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/platform/Threads.h"

namespace engine {

WalCheckpointer::WalCheckpointer(std::string label, const std::filesystem::path& file)
    : label_(std::move(label)) {
    // Without threads, SQLite's own checkpoints on commit stay.
    if (!Threads::Available()) return;
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return;
    }
    // This connection never commits, so it never checkpoints on its own account; the wait only
    // covers the writer's brief hold of the log index.
    sqlite3_busy_timeout(db_, 1000);
    sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    // A connection learns that the file is in WAL mode on its first read; until then a
    // checkpoint through it does nothing.
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return;
    }
    thread_ = std::thread(&WalCheckpointer::Run, this);
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    sqlite3_close_v2(db_);
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        if (requested_) return;
        requested_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) return;
        requested_ = false;
        lock.unlock();
        int rc =
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && !reported_) {
            // The log keeps every write; it only grows until a later checkpoint succeeds.
            reported_ = true;
            Log::Error("%s: cannot fold the log into the file: %s", label_.c_str(),
                       sqlite3_errmsg(db_));
        }
        lock.lock();
    }
}

}  // namespace engine
