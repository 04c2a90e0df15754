#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Runs the timed routines of one scene. A routine belongs to a component and is stopped with it.
class RoutineScheduler {
  public:
    using Id = uint64_t;

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Starts `routine` for `owner` and runs it at once up to its first wait. Returns 0 when it
    // finished without waiting.
    Id Start(Component* owner, Routine routine);
    void Stop(Id id);
    void StopAll(const Component* owner);
    bool IsRunning(Id id) const;

    // The routine pass after the per-frame steps: next-frame and time waits.
    void ResumeFrameWaits();
    // After all late steps: end-of-frame waits.
    void ResumeEndOfFrameWaits();

    size_t RunningCount() const;

  private:
    struct Entry {
        Id id = 0;
        Component* owner = nullptr;
        Routine::Handle root;
        int64_t lastResumeFrame = -1;
        bool running = false;
        bool stopped = false;
    };

    static Routine::Handle Deepest(Routine::Handle h);
    // Resumes until the routine waits or ends; returns false when it has ended or was stopped.
    bool Drive(Entry& e);
    static void DestroyChain(Routine::Handle root);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // ended entries, for reuse
    Id nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace engine
