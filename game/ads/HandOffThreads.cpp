/*
 * Keeps the started threads in a list behind a mutex; JoinAll and Close both swap that list out
 * and join outside the lock, so a job still calling Start cannot deadlock with the join.
 */
#include "game/ads/HandOffThreads.h"

#include <utility>

bool HandOffThreads::Start(std::function<void()> job) {
    std::lock_guard guard(mutex_);
    if (closed_) return false;
    threads_.emplace_back(std::move(job));
    running_.fetch_add(1, std::memory_order_release);
    started_.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void HandOffThreads::JoinAll() {
    if (running_.load(std::memory_order_acquire) == 0) return;
    JoinTaken(false);
}

void HandOffThreads::Close() {
    JoinTaken(true);
}

void HandOffThreads::JoinTaken(bool close) {
    std::vector<std::thread> threads;
    {
        std::lock_guard guard(mutex_);
        // Once set it stays set: a later JoinAll passes false and does not reopen.
        closed_ = closed_ || close;
        threads.swap(threads_);
        running_.store(0, std::memory_order_release);
    }
    for (std::thread& thread : threads) thread.join();
}
