#pragma once

#include <algorithm>
#include <any>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// Work for the main thread, with the argument it is called with (absent: an empty std::any).
using QueueAction = std::function<void(const std::any&)>;

struct NoDelayedQueueItem {
    QueueAction action;
    std::any param;
};

struct DelayedQueueItem {
    QueueAction action;
    std::any param;
    float time = 0;  // the game-clock time from which it is due
};

// Hands work from any thread to the main thread: two lists, each behind its own lock, drained
// once per frame by the main thread outside the locks.
//
// - Immediate items run in the next drain; delayed items in the first drain whose game clock has
//   reached their due time (while the time scale is 0 the clock stands and they wait).
// - Each list runs in the order it was filled; a drain runs its immediate items before its due
//   delayed ones. Work queued by an item that is running goes to a later drain.
// - A drain with nothing queued, or with nothing due, takes no lock: atomics say so first. An
//   item queued while that test runs is seen by the next drain.
// - An item that throws is reported in one line and the rest of its batch still runs.
// - No thread ever holds both locks, and no lock is held while an item runs.
//
// `Lock` is std::mutex in the game; tests put a counting lock in to see which drains lock.
template <class Lock = std::mutex>
class BasicMainThreadQueue {
  public:
    // Any thread. A delay in seconds of game time counts from the clock the main thread last
    // gave (SetClock or Drain); 0 means the next drain.
    void Queue(QueueAction action, std::any param, float delay = 0) {
        if (delay != 0) {
            float due = clock_.load(std::memory_order_acquire) + delay;
            std::lock_guard guard(delayedLock_);
            listDelayedActions_.push_back({std::move(action), std::move(param), due});
            delayedCount_.store(listDelayedActions_.size(), std::memory_order_release);
            if (due < nextDue_.load(std::memory_order_relaxed))
                nextDue_.store(due, std::memory_order_release);
            return;
        }
        std::lock_guard guard(noDelayLock_);
        listNoDelayActions_.push_back({std::move(action), std::move(param)});
        noDelayCount_.store(listNoDelayActions_.size(), std::memory_order_release);
    }

    // Main thread only: the game clock that delays count from.
    void SetClock(float now) { clock_.store(now, std::memory_order_release); }

    // Main thread, once per frame, `now` being the game clock.
    void Drain(float now) {
        SetClock(now);
        if (noDelayCount_.load(std::memory_order_acquire) != 0) {
            {
                std::lock_guard guard(noDelayLock_);
                currentActions_.clear();
                // The two buffers trade places, so both keep their capacity.
                std::swap(currentActions_, listNoDelayActions_);
                noDelayCount_.store(0, std::memory_order_release);
            }
            for (NoDelayedQueueItem& item : currentActions_) Run(item.action, item.param);
            currentActions_.clear();
        }
        if (delayedCount_.load(std::memory_order_acquire) != 0 &&
            now >= nextDue_.load(std::memory_order_acquire)) {
            {
                std::lock_guard guard(delayedLock_);
                currentDelayed_.clear();
                float nextDue = kNever;
                auto kept = listDelayedActions_.begin();
                for (DelayedQueueItem& item : listDelayedActions_) {
                    if (item.time <= now) {
                        currentDelayed_.push_back(std::move(item));
                    } else {
                        nextDue = std::min(nextDue, item.time);
                        *kept++ = std::move(item);
                    }
                }
                listDelayedActions_.erase(kept, listDelayedActions_.end());
                delayedCount_.store(listDelayedActions_.size(), std::memory_order_release);
                nextDue_.store(nextDue, std::memory_order_release);
            }
            for (DelayedQueueItem& item : currentDelayed_) Run(item.action, item.param);
            currentDelayed_.clear();
        }
    }

    // What is waiting, as last published (exact on the main thread between drains).
    size_t PendingImmediate() const { return noDelayCount_.load(std::memory_order_acquire); }
    size_t PendingDelayed() const { return delayedCount_.load(std::memory_order_acquire); }

  private:
    static constexpr float kNever = std::numeric_limits<float>::infinity();

    static void Run(const QueueAction& action, const std::any& param) {
        if (!action) return;
        try {
            action(param);
        } catch (const std::exception& e) {
            engine::Log::Error("main-thread queue: a queued action failed (%s); the rest run",
                               e.what());
        } catch (...) {
            engine::Log::Error("main-thread queue: a queued action failed; the rest run");
        }
    }

    Lock noDelayLock_;
    std::vector<NoDelayedQueueItem> listNoDelayActions_;
    std::atomic<size_t> noDelayCount_{0};

    Lock delayedLock_;
    std::vector<DelayedQueueItem> listDelayedActions_;
    std::atomic<size_t> delayedCount_{0};
    std::atomic<float> nextDue_{kNever};

    std::atomic<float> clock_{0};

    // The batches being run, main thread only; reused every frame.
    std::vector<NoDelayedQueueItem> currentActions_;
    std::vector<DelayedQueueItem> currentDelayed_;
};

using MainThreadQueue = BasicMainThreadQueue<std::mutex>;
