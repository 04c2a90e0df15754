/*
 * Keeps a list of coroutine chains and moves each one on until it next waits, ends or is stopped.
 * Start and both resume passes hand an entry to Drive, which works on the innermost routine of the
 * chain and climbs back to its awaiter as each one finishes. The entry's running and stopped flags
 * tie this together: a chain that is executing is only marked as stopped, and Drive destroys it.
 * Dead entries stay listed until Compact recycles them.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (!e->stopped) DestroyChain(e->root);
}

Routine::Handle RoutineScheduler::Deepest(Routine::Handle h) {
    while (h.promise().wait == Routine::WaitKind::Child && h.promise().child) h = h.promise().child;
    return h;
}

void RoutineScheduler::DestroyChain(Routine::Handle root) {
    if (!root) return;
    // The most deeply nested routine first, then up the chain of the routines awaiting it.
    Routine::Handle h = Deepest(root);
    while (true) {
        Routine::Handle awaiting = h.promise().parent;
        bool last = h == root;
        h.destroy();
        if (last) return;
        h = awaiting;
    }
}

bool RoutineScheduler::Drive(Entry& e) {
    e.running = true;
    e.lastResumeFrame = Time::frameCount;
    while (!e.stopped) {
        Routine::Handle h = Deepest(e.root);
        if (h.done()) {
            Routine::Handle parent = h.promise().parent;
            if (!parent) break;  // the root has ended
            // A finished nested routine hands control back: with its child and wait cleared, the
            // parent becomes the deepest one, and the next turn of the loop resumes it where it
            // awaited.
            parent.promise().child = {};
            parent.promise().wait = Routine::WaitKind::None;
            h.destroy();
            continue;
        }
        if (h.promise().wait != Routine::WaitKind::None) {
            e.running = false;
            return true;
        }
        h.resume();
    }
    e.running = false;
    // Reached when the root has finished or the routine's own code stopped it; either way it is
    // suspended by now and can be destroyed.
    DestroyChain(e.root);
    e.root = {};
    e.stopped = true;
    return false;
}

RoutineScheduler::Id RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = Entry{};
    }
    entry->id = nextId_++;
    entry->owner = owner;
    entry->root = routine.Release();
    // The entry lives on the heap, so this reference holds even if the routine starts others and
    // entries_ reallocates.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    return Drive(e) ? e.id : 0;
}

void RoutineScheduler::Stop(Id id) {
    for (auto& e : entries_) {
        if (e->id != id || e->stopped) continue;
        e->stopped = true;
        // Destroying a coroutine while it executes is undefined behaviour, so a running chain is
        // left for Drive to destroy.
        if (!e->running) {
            DestroyChain(e->root);
            e->root = {};
        }
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owner != owner || e->stopped) continue;
        e->stopped = true;
        if (!e->running) {
            DestroyChain(e->root);
            e->root = {};
        }
    }
}

bool RoutineScheduler::IsRunning(Id id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->stopped;
    return false;
}

size_t RoutineScheduler::RunningCount() const {
    return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; });
}

void RoutineScheduler::ResumeFrameWaits() {
    ++passDepth_;
    // Routines started during this pass ran already; only those present at its start resume.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // The frame check holds back a routine already started or resumed in this frame, so one
        // that awaits NextFrame during Update does not continue moments later.
        if (e.stopped || e.running || e.lastResumeFrame == Time::frameCount) continue;
        Routine::Handle h = Deepest(e.root);
        auto& p = h.promise();
        bool ready = (p.wait == Routine::WaitKind::NextFrame) ||
                     (p.wait == Routine::WaitKind::GameTime && Time::time >= p.until) ||
                     (p.wait == Routine::WaitKind::RealTime && Time::unscaledTime >= p.until);
        if (!ready) continue;
        p.wait = Routine::WaitKind::None;
        Drive(e);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ++passDepth_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // No frame check here: a routine that ran earlier in this frame and then awaited
        // EndOfFrame is due now.
        if (e.stopped || e.running) continue;
        Routine::Handle h = Deepest(e.root);
        if (h.promise().wait != Routine::WaitKind::EndOfFrame) continue;
        h.promise().wait = Routine::WaitKind::None;
        Drive(e);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::Compact() {
    // The pass loops index entries_ by position, so nothing may shift until the outermost pass is
    // over.
    if (passDepth_ > 0) return;
    // Ended entries are kept for the next routines to start.
    size_t kept = 0;
    for (auto& e : entries_) {
        if (e->stopped && !e->running)
            spare_.push_back(std::move(e));
        else if (&entries_[kept++] != &e)
            entries_[kept - 1] = std::move(e);
    }
    entries_.resize(kept);
}

}  // namespace engine
