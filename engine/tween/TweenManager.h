#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenLane.h"
#include "engine/tween/ValueTarget.h"

namespace engine {

class TweenCore;

// Owns every tween and advances them once per frame. Tweens reach their targets only through
// the getter and setter or the typed target they were made with; the start value is read when a
// tween first plays (after its first delay) and kept for every restart.
//
// Safe from inside callbacks: tweens made during Update start on the next Update; killed tweens
// are dropped after the frame's pass. Update order is creation order.
//
// A paused or kept (SetAutoKill(false)) tween stays until it is killed: kill the ones you drop.
//
// Tweens, their callbacks and their paths live in BlockPool memory: once play has run a while,
// making and dropping them allocates nothing (except callbacks too big for std::function to
// hold in place).
//
// The game scene uses Global(); tests make their own instance.
class TweenManager {
  public:
    using FloatGetter = std::function<float()>;
    using FloatSetter = std::function<void(float)>;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The scene's manager; the frame loop calls its Update.
    static TweenManager& Global();

    // One frame: scaled tweens advance by scaledDt, unscaled (real-time) ones by unscaledDt.
    void Update(float scaledDt, float unscaledDt);

    // Tween a value from what the getter gives at first play to `end` over `duration` seconds,
    // with the default ease. Whole numbers: tween a float and round in the setter.
    Tween To(FloatGetter getter, FloatSetter setter, float end, float duration);
    Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
             float duration);
    Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
             float duration);
    // Rotations take the shortest turn (spherical); for spins of half a turn or more per loop,
    // tween an angle as a float instead.
    Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
             Quaternion end, float duration);
    // The same written straight into a typed target (a plain field, a transform's local
    // position, scale or rotation), read at first play like a getter: the fastest tweens, for
    // targets that live at least as long as the tween or that the tween is linked to.
    Tween To(float* field, float end, float duration);
    Tween To(Vector3* field, Vector3 end, float duration);
    Tween To(ValueTarget<float> target, float end, float duration);
    Tween To(ValueTarget<Vector3> target, Vector3 end, float duration);
    Tween To(ValueTarget<Quaternion> target, Quaternion end, float duration);
    // A plain value from `from` to `to`, handed to onValue at every step.
    Tween Value(float from, float to, float duration, FloatSetter onValue);
    // Through `points` in order, starting where the getter says at first play (see
    // PathTweenCore: straight segments, constant speed, ease over the whole path).
    Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
               std::vector<Vector3> points, float duration);
    // The same through points held elsewhere (an array, a kept list): they are copied into
    // the tween's own storage, which allocates nothing once play has run a while.
    Tween PathThrough(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      std::span<const Vector3> points, float duration);
    // An empty sequence to build (see Sequence).
    Sequence CreateSequence();
    // Runs fn after `seconds` (on the game clock unless set otherwise).
    Tween DelayedCall(float seconds, std::function<void()> fn);

    // Kills every top-level tween made with SetTarget(target); returns how many. Tweens inside
    // sequences belong to their sequence and are left alone.
    int KillAll(const void* target, bool complete = false);
    // Kills every tween silently.
    void Clear();
    // Live top-level tweens, paused and kept ones included.
    std::size_t ActiveCount() const;
    // Of those, how many the pass steps from their packed records at the moment (see
    // TweenLane); for tests and diagnostics.
    std::size_t SteppedFromRecords() const { return active_.InRecords(); }
    // Off: every tween takes the general step, records or not; for tests that hold the records
    // to it. Set it before the first Update.
    void UseRecords(bool use) { active_.UseRecords(use); }

    // The ease of tweens made from now on that name none (sequences excepted).
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }

  private:
    template <class T>
    Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end,
                    float duration);
    template <class T>
    Tween MakeTargeted(ValueTarget<T> target, T end, float duration);
    std::shared_ptr<TweenCore> Register(std::shared_ptr<TweenCore> core);
    static float CheckedDuration(float seconds);

    TweenLane active_;  // every top-level tween in creation order, and the pass over them
    std::vector<std::shared_ptr<TweenCore>> pending_;  // made since the last Update began
    bool updating_ = false;
    std::uint64_t departuresSeen_ = 0;
    Ease defaultEase_ = kDefaultEase;
};

}  // namespace engine
