#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The short-lived threads that hand an ad event over to the main thread: each runs one small
// job (queueing one action) and ends. Any thread may start one; the main thread joins them,
// every frame those that were started (JoinAll takes no lock when none was), and all of them
// before the queue they feed goes away. Once closed, Start runs nothing.
class HandOffThreads {
  public:
    HandOffThreads() = default;
    HandOffThreads(const HandOffThreads&) = delete;
    HandOffThreads& operator=(const HandOffThreads&) = delete;
    ~HandOffThreads() { Close(); }

    // False (and `job` not run) once closed.
    bool Start(std::function<void()> job);
    // Joins every thread started so far.
    void JoinAll();
    // Joins them all and refuses new ones from now on.
    void Close();

    size_t Started() const { return started_.load(std::memory_order_relaxed); }
    // Started and not joined yet.
    size_t Unjoined() const { return running_.load(std::memory_order_acquire); }

  private:
    // Takes every thread started so far out of the list (closing it when asked) and joins them.
    void JoinTaken(bool close);

    std::mutex mutex_;
    std::vector<std::thread> threads_;
    std::atomic<size_t> running_{0};  // started and not yet joined
    std::atomic<size_t> started_{0};
    bool closed_ = false;
};
