#pragma once

// The per-frame step of a top-level tween (TweenCore::Tick and what the manager's pass makes of
// it), inline for that pass (TweenLane) alone: most tweens of a frame take it.

#include <cstring>

#include "engine/math/Vector3.h"
#include "engine/tween/EaseCurves.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

inline void TweenCore::Tick(float dt) {
    Unlane();
    // Most steps of most tweens find it playing past its delay and stay inside the loop it is
    // in: what AdvanceBy does then, without its other cases.
    if (std::memcmp(&state_, &kSteady, sizeof(PlayState)) == 0 && !LinkExpired() &&
        !(delayTime_ < delay_)) {
        float t = loopTime_ + dt;
        if (t + TweenCore::kBoundaryEpsilon < duration_) {
            const unsigned run = runId_;
            loopTime_ = t;
            float u = t / duration_;
            if (loopType_ == LoopType::Yoyo && (completedLoops_ & 1)) u = 1.f - u;
            float eased = ease_detail::EaseCurve(ease_, u);
            if (direct_ == DirectStep::Float)
                static_cast<ValueTweenCore<float>*>(this)->ValueTweenCore<float>::Apply(
                    eased, completedLoops_, true);
            else if (direct_ == DirectStep::Vector3)
                static_cast<ValueTweenCore<Vector3>*>(this)->ValueTweenCore<Vector3>::Apply(
                    eased, completedLoops_, true);
            else
                Apply(eased, completedLoops_, true);
            if (onUpdate_ && run == runId_) Fire(onUpdate_, run);
            return;
        }
        AdvanceBy(dt, true);
        return;
    }
    if (state_.killed) return;
    if (LinkExpired()) {
        KillSilently();
        return;
    }
    if (state_.complete) {
        // Only reached after a Goto to the end; a tween that plays to its end is killed there.
        if (autoKill_) KillSilently();
        return;
    }
    if (!state_.playing) return;
    AdvanceBy(dt, true);
}

inline TweenCore::LaneFit TweenCore::StepTopLevel(float scaledDt, float unscaledDt) {
    if (state_.nested) return LaneFit::None;
    Tick(updateType_ == UpdateType::Unscaled ? unscaledDt : scaledDt);
    return FitForLane();
}

inline TweenCore::LaneFit TweenCore::FitForLane() const {
    if (std::memcmp(&state_, &kSteady, sizeof(PlayState)) == 0) {
        return laneable_ && !(delayTime_ < delay_) && !onUpdate_ && !LinkExpired() ? LaneFit::Steady
                                                                                   : LaneFit::None;
    }
    if (state_.killed || state_.nested || LinkExpired()) return LaneFit::None;
    // What Tick does with a tween that is not playing steadily, less the link check: nothing.
    return (state_.complete ? !autoKill_ : !state_.playing) ? LaneFit::Idle : LaneFit::None;
}

}  // namespace engine
