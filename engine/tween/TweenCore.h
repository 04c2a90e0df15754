#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenLane;

// The clock of one tween: delay, loops, ease, callbacks and play state. Derived kinds say what
// a point of the eased progress means for their target. Owned by the TweenManager (or by the
// sequence it is nested in); game code reaches it through Tween handles.
//
// Time is kept as (delay elapsed, completed loops, time into the current loop), so a loop's
// overshoot carries into the next one and endless loops do not lose precision.
class TweenCore {
  public:
    using Callback = std::function<void()>;

    TweenCore(float duration, Ease ease);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // A loop or delay counts as finished this close to its end, so that times summed from frame
    // steps (or from a sequence's offsets) land on the boundary despite rounding.
    static constexpr float kBoundaryEpsilon = 1e-5f;

    // Settings.
    void SetEase(Ease ease) {
        Unlane();
        ease_ = ease;
    }
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetUpdateType(UpdateType type) {
        Unlane();
        updateType_ = type;
    }
    UpdateType GetUpdateType() const { return updateType_; }
    void SetAutoKill(bool autoKill) {
        Unlane();
        autoKill_ = autoKill;
    }
    void SetRelative(bool relative) {
        Unlane();
        relative_ = relative;
    }
    void SetLink(std::weak_ptr<void> token);
    void SetTarget(const void* target) { target_ = target; }
    const void* Target() const { return target_; }
    void SetOnUpdate(Callback fn) {
        Unlane();
        onUpdate_ = Wrap(std::move(fn));
    }
    void SetOnStepComplete(Callback fn) { onStepComplete_ = Wrap(std::move(fn)); }
    void SetOnComplete(Callback fn) { onComplete_ = Wrap(std::move(fn)); }

    // State.
    bool IsKilled() const { return state_.killed; }
    bool IsComplete() const { return state_.complete; }
    bool IsPlaying() const { return !state_.killed && !state_.complete && state_.playing; }
    bool IsNested() const { return state_.nested; }
    bool HasStarted() const { return startCaptured_; }
    float Delay() const { return delay_; }
    // One loop, or all loops (infinity for endless loops); the delay is not included.
    float Duration(bool includeLoops) const;
    float Elapsed(bool includeLoops) const;
    int CompletedLoops() const { return completedLoops_; }
    // Delay plus all loops; what a sequence reserves for this tween (endless loops count once).
    float Span() const;

    // Control by game code. A nested tween is driven by its sequence and ignores these, except
    // Kill, which makes the sequence skip it from then on.
    void Play();
    void Pause();
    void Restart(bool includeDelay);
    void Goto(float seconds, bool andPlay);
    void Kill(bool complete);

    // Driving: sequences use these on their children (the manager's pass is TweenLane's).
    void AdvanceBy(float dt, bool fire);
    void SeekSpan(float span);
    // Back to the start including the delay, showing the start value if there is one; not
    // playing state. Start values stay as captured.
    virtual void Rewind();
    void MarkNested() {
        Unlane();
        state_.nested = true;
        ++departures_;
    }
    // Counts every tween killed or nested in a sequence, by any manager: a manager whose
    // count has not moved has nothing to drop from its list.
    static std::uint64_t Departures() { return departures_; }

  protected:
    // Reads the target's start value; called once, when the tween first plays.
    virtual void CaptureStart() = 0;
    // Shows the eased progress (0 = start, 1 = end; may overshoot) of loop `loopIndex`. `fire`
    // is false when time jumps (Goto, rewinds); sequences then run no nested callbacks.
    virtual void Apply(float eased, int loopIndex, bool fire) = 0;

    // Set by a tween of one float or one Vector3, which the manager's pass then steps without a
    // virtual call (most tweens of a frame are such: alphas, fills, moves and scales).
    enum class DirectStep : std::uint8_t { None, Float, Vector3 };
    DirectStep direct_ = DirectStep::None;
    // Set by such a tween written into a typed target, which the manager's pass then steps from
    // a packed record of its own while it plays steadily (see TweenLane).
    bool laneable_ = false;

    bool IsRelative() const { return relative_; }
    LoopType GetLoopType() const { return loopType_; }
    // How many times (end - start) an Incremental loop adds on top.
    int Increments(int loopIndex) const {
        return loopType_ == LoopType::Incremental ? loopIndex : 0;
    }
    void SetLoopDuration(float seconds) { duration_ = seconds; }
    unsigned RunId() const { return runId_; }
    // Runs a callback unless the link has expired; false when the tween was killed, rewound or
    // moved meanwhile (by the callback or otherwise), so the caller must stop.
    bool Fire(const std::shared_ptr<Callback>& fn, unsigned run);
    bool LinkExpired() const { return hasLink_ && link_.expired(); }
    void KillSilently();
    static std::shared_ptr<Callback> Wrap(Callback fn);

  private:
    friend class TweenLane;

    // One frame of a top-level tween; dt is not negative.
    void Tick(float dt);
    // What a lane record can do for a tween after its general step: nothing, step it as it plays
    // steadily past its delay with nothing to run at each step (a typed tween only), or leave it
    // be while it waits, paused or kept after completing (only an expired link changes that).
    enum class LaneFit : std::uint8_t { None, Steady, Idle };
    // The manager's general step of a top-level tween (nested ones are their sequence's): Tick
    // on its clock.
    LaneFit StepTopLevel(float scaledDt, float unscaledDt);
    // While the tween is stepped from a lane record, that record holds its loop time: anything
    // that reads or changes the clock, the play state or the settings the record copies hands
    // the tween back to the general step first.
    void Unlane() {
        if (lane_) LeaveLane();
    }
    void LeaveLane();
    float LoopTime() const;
    LaneFit FitForLane() const;
    void ApplyAt(int loopIndex, float loopTime, bool fire);
    void EnsureStarted();
    int EffectiveLoops() const;
    bool IsLastLoop() const;

    // Cold first: what the step of a steadily playing tween reads sits together at the end,
    // next to a derived kind's own step data.
    bool autoKill_ = true;
    bool relative_ = false;
    int loops_ = 1;
    bool startCaptured_ = false;  // start values have been read (once, ever)
    std::uint32_t laneSlot_ = 0;
    std::weak_ptr<void> link_;
    const void* target_ = nullptr;
    // Shared so that a callback survives being replaced while it runs.
    std::shared_ptr<Callback> onStepComplete_, onComplete_;
    TweenLane* lane_ = nullptr;  // the lane stepping this tween from its record (laneSlot_)

    // The play state, in one place so that the step tells a steadily playing tween from every
    // other case with one comparison (see kSteady).
    struct PlayState {
        bool playing = true;
        bool killed = false;
        bool complete = false;
        bool nested = false;
        bool started = false;  // the body of the current run has begun
    };
    static constexpr PlayState kSteady{true, false, false, false, true};
    PlayState state_;
    bool hasLink_ = false;
    LoopType loopType_ = LoopType::Restart;
    UpdateType updateType_ = UpdateType::Scaled;
    float duration_;
    float delay_ = 0;
    float delayTime_ = 0;
    int completedLoops_ = 0;
    float loopTime_ = 0;
    // Changes whenever the tween is rewound, moved or killed, so that a running step notices
    // what its callbacks did.
    unsigned runId_ = 0;
    std::shared_ptr<Callback> onUpdate_;
    Ease ease_;
    static inline std::uint64_t departures_ = 0;
};

}  // namespace engine
