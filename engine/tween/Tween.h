#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenCore;

// A handle to a tween owned by the TweenManager. Cheap to copy and safe to keep: once the tween
// is gone (killed, or completed with auto-kill on) every call does nothing and the queries say
// inactive. A default-constructed handle is empty in the same way.
//
// New tweens play from the next TweenManager::Update unless paused. Settings return the handle,
// so they chain:
//   tweens.To(get, set, 1.f, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(done);
//
// A tween inside a sequence is driven by the sequence: Play, Pause, Restart and Goto on it do
// nothing; Kill makes the sequence skip it.
class Tween {
  public:
    Tween() = default;

    // Settings. Change them before the tween first plays; a sequence reads a tween's delay and
    // loops when the tween is added to it.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: how many times to play; -1 = endless, 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled: advanced by the real frame time, so it runs while the time scale is 0.
    Tween& SetUpdate(UpdateType type);
    // Off: the tween stays after completing, so it can be restarted (until killed).
    Tween& SetAutoKill(bool autoKill);
    // The end value is an offset from the start value (a path: each point is).
    Tween& SetRelative(bool relative = true);
    // When the token has expired the tween is killed silently, before it reads or writes its
    // target or runs a callback. Pass the target object's liveness token.
    Tween& SetLink(std::weak_ptr<void> token);
    // An id to find the tween by (TweenManager::KillAll), usually the target object's address.
    Tween& SetTarget(const void* target);
    // After each step that moved the value.
    Tween& OnUpdate(std::function<void()> fn);
    // At the end of every loop, the last included.
    Tween& OnStepComplete(std::function<void()> fn);
    // At the end of the last loop (or when killed with completion).
    Tween& OnComplete(std::function<void()> fn);

    // Control.
    Tween& Play();
    Tween& Pause();
    // Back to the very start (including the delay unless told otherwise), showing the start
    // value, and play. Start values stay those read when the tween first played.
    void Restart(bool includeDelay = true);
    // Jump to `seconds` into the tween (after its delay; loops count), without callbacks. Leaves
    // it paused unless andPlay. Jumping to the end completes it without OnComplete.
    void Goto(float seconds, bool andPlay = false);
    // complete = true jumps to the end value and runs OnComplete first (no other callbacks).
    void Kill(bool complete = false);

    // Queries.
    bool IsActive() const;    // still owned by the manager and not killed
    bool IsPlaying() const;   // active, not paused, not complete (a delay counts as playing)
    bool IsComplete() const;  // reached its end; seen on kept tweens (others are gone)
    // Time played since the delay ended: over all loops, or within the current one.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity when endless); never the delay.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const { return Lock() == other.Lock(); }

  protected:
    explicit Tween(std::shared_ptr<TweenCore> core);
    std::shared_ptr<TweenCore> Lock() const { return core_.lock(); }

  private:
    friend class TweenManager;
    friend class Sequence;
    std::weak_ptr<TweenCore> core_;
};

}  // namespace engine
