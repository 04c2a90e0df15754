/*
 * Advances one tween's clock and turns it into eased progress for the derived class to show.
 * AdvanceBy adds time and can run callbacks, while SeekSpan and Rewind set the clock directly and
 * run none; all three reach the target through ApplyAt. A step remembers the runId_ it began with,
 * and a rewind, seek or kill changes that number, so the step can tell it must stop. A TweenLane
 * may hold the loop time instead, so these methods call Unlane before they change the clock.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "engine/tween/EaseCurves.h"
#include "engine/tween/TweenLane.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

namespace {
constexpr float kEps = TweenCore::kBoundaryEpsilon;
}  // namespace

TweenCore::TweenCore(float duration, Ease ease) : duration_(duration), ease_(ease) {}

void TweenCore::SetDelay(float seconds) {
    if (!(seconds >= 0.f) || std::isinf(seconds)) {
        Log::Warning("Tween: delay %g is not a time; using 0", seconds);
        seconds = 0.f;
    }
    Unlane();
    delay_ = seconds;
}

void TweenCore::SetLoops(int loops, LoopType type) {
    // 0 plays once like 1; anything below -1 means endless like -1.
    Unlane();
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
}

void TweenCore::SetLink(std::weak_ptr<void> token) {
    Unlane();
    link_ = std::move(token);
    // Kept apart from link_, because an empty weak_ptr also reports expired and an unlinked tween
    // must not be killed for it.
    hasLink_ = true;
}

float TweenCore::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    int n = EffectiveLoops();
    return n < 0 ? std::numeric_limits<float>::infinity() : duration_ * static_cast<float>(n);
}

float TweenCore::Elapsed(bool includeLoops) const {
    if (!includeLoops) return LoopTime();
    return static_cast<float>(completedLoops_) * duration_ + LoopTime();
}

float TweenCore::LoopTime() const {
    return lane_ ? lane_->LoopTime(laneSlot_) : loopTime_;
}

void TweenCore::LeaveLane() {
    lane_->Release(laneSlot_);
}

float TweenCore::Span() const {
    // A delay of 0.2 and three loops of 0.5 give 1.7; an endless tween's -1 is raised to 1.
    return delay_ + duration_ * static_cast<float>(std::max(EffectiveLoops(), 1));
}

void TweenCore::Play() {
    if (state_.nested || state_.killed) return;
    Unlane();
    // Does not wake a completed tween, since AdvanceBy returns while complete is set; Restart
    // clears it.
    state_.playing = true;
}

void TweenCore::Pause() {
    if (state_.nested || state_.killed) return;
    Unlane();
    state_.playing = false;
}

void TweenCore::Restart(bool includeDelay) {
    if (state_.nested || state_.killed) return;
    Rewind();
    if (!includeDelay) delayTime_ = delay_;
    state_.playing = true;
}

void TweenCore::Goto(float seconds, bool andPlay) {
    if (state_.nested || state_.killed) return;
    SeekSpan(delay_ + std::max(seconds, 0.f));
    state_.playing = andPlay;
}

void TweenCore::Kill(bool complete) {
    if (state_.killed) return;
    Unlane();
    if (complete && !state_.complete && !LinkExpired()) {
        // Straight to the end value, with no callbacks on the way; then the completion alone.
        ++runId_;
        delayTime_ = delay_;
        EnsureStarted();
        int n = EffectiveLoops();
        // The index decides the end value: with two Yoyo loops, index 1 at full time mirrors to
        // progress 0, the start value.
        if (n > 0) completedLoops_ = n - 1;  // endless loops end the loop they are in
        loopTime_ = duration_;
        // Set before the callback, so a Kill(true) made inside OnComplete does not complete a
        // second time.
        state_.complete = true;
        ApplyAt(completedLoops_, duration_, false);
        if (!state_.killed) Fire(onComplete_, runId_);
    }
    KillSilently();
}

void TweenCore::KillSilently() {
    Unlane();
    state_.killed = true;
    ++runId_;
    ++departures_;
}

void TweenCore::AdvanceBy(float dt, bool fire) {
    if (state_.killed || state_.complete) return;
    Unlane();
    if (LinkExpired()) {
        KillSilently();
        return;
    }
    const unsigned run = runId_;
    // Zero time still takes a full step, so a tween of no length and no delay completes on it.
    if (!(dt > 0.f)) dt = 0.f;

    if (delayTime_ < delay_) {
        delayTime_ += dt;
        if (delayTime_ + kEps < delay_) return;
        // Time beyond the delay goes to the body: with a delay of 0.2, two steps of 0.15 carry 0.1
        // over.
        dt = std::max(delayTime_ - delay_, 0.f);
        delayTime_ = delay_;
    }
    EnsureStarted();

    loopTime_ += dt;
    // With three loops of 0.5, a loopTime_ of 1.1 in loop 0 shows the end of loops 0 and 1, then
    // leaves 0.1 for loop 2. Showing each end first lets a sequence finish its items before
    // OnStepComplete runs.
    while (loopTime_ + kEps >= duration_) {
        if (IsLastLoop()) {
            // Set to exactly duration_, since the completion test below has no tolerance.
            loopTime_ = duration_;
            break;
        }
        ApplyAt(completedLoops_, duration_, fire);
        if (run != runId_) return;
        loopTime_ -= duration_;
        ++completedLoops_;
        if (fire && !Fire(onStepComplete_, run)) return;
    }

    ApplyAt(completedLoops_, loopTime_, fire);
    if (run != runId_) return;
    if (fire && !Fire(onUpdate_, run)) return;

    if (IsLastLoop() && loopTime_ >= duration_) {
        state_.complete = true;
        if (fire && !Fire(onStepComplete_, run)) return;
        if (fire && !Fire(onComplete_, run)) return;
        // A completion that restarted the tween has changed the run and returned above.
        if (autoKill_ && !state_.nested) KillSilently();
    }
}

void TweenCore::SeekSpan(float span) {
    if (state_.killed) return;
    Unlane();
    ++runId_;
    if (LinkExpired()) {
        KillSilently();
        return;
    }
    state_.complete = false;
    if (!(span > 0.f)) span = 0.f;
    if (span < delay_) {
        delayTime_ = span;
        state_.started = false;
        completedLoops_ = 0;
        loopTime_ = 0.f;
        if (startCaptured_) ApplyAt(0, 0.f, false);
        return;
    }
    delayTime_ = delay_;
    EnsureStarted();
    float body = span - delay_;
    int n = EffectiveLoops();
    // Also taken when duration_ is 0, as EffectiveLoops is then never negative, so the division
    // below does not see 0.
    if (n >= 0 && body + kEps >= duration_ * static_cast<float>(n)) {
        completedLoops_ = n - 1;
        loopTime_ = duration_;
        state_.complete = true;
    } else {
        // With loops of 0.5, a body of 1.1 is loop 2 at 0.1, and a body of 0.5 is already loop 1
        // at 0.
        double k = std::floor(static_cast<double>(body) / duration_);
        k = std::min(k, static_cast<double>(INT_MAX - 1));
        completedLoops_ = static_cast<int>(k);
        loopTime_ = static_cast<float>(body - k * duration_);
    }
    ApplyAt(completedLoops_, loopTime_, false);
}

void TweenCore::Rewind() {
    Unlane();
    ++runId_;
    state_.complete = false;
    state_.started = false;
    delayTime_ = 0.f;
    completedLoops_ = 0;
    loopTime_ = 0.f;
    if (startCaptured_ && !state_.killed) ApplyAt(0, 0.f, false);
}

bool TweenCore::Fire(const std::shared_ptr<Callback>& fn, unsigned run) {
    if (fn) {
        if (LinkExpired()) {
            KillSilently();
            return false;
        }
        std::shared_ptr<Callback> keep = fn;
        (*keep)();
    }
    return run == runId_ && !state_.killed;
}

std::shared_ptr<TweenCore::Callback> TweenCore::Wrap(Callback fn) {
    if (!fn) return nullptr;
    return std::allocate_shared<Callback>(PoolAllocator<Callback>(), std::move(fn));
}

void TweenCore::ApplyAt(int loopIndex, float loopTime, bool fire) {
    if (LinkExpired()) {
        KillSilently();
        return;
    }
    float u = duration_ > 0.f ? loopTime / duration_ : 1.f;
    // Mirrored before easing, so the way back retraces the same curve: 0.1 into loop 1 of 0.5
    // gives 0.8.
    if (loopType_ == LoopType::Yoyo && (loopIndex & 1)) u = 1.f - u;
    Apply(ease_detail::EaseCurve(ease_, u), loopIndex, fire);
}

void TweenCore::EnsureStarted() {
    if (state_.started) return;
    state_.started = true;
    if (!startCaptured_) {
        startCaptured_ = true;
        CaptureStart();
    }
}

int TweenCore::EffectiveLoops() const {
    // An endless loop of no length would never let time pass.
    if (loops_ < 0 && !(duration_ > 0.f)) return 1;
    return loops_;
}

bool TweenCore::IsLastLoop() const {
    int n = EffectiveLoops();
    // Uses >= because SetLoops may lower the count below the loops already played.
    return n >= 0 && completedLoops_ >= n - 1;
}

}  // namespace engine
