#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/ValueTarget.h"

namespace engine {

class TweenCore;

// The manager's top-level tweens in creation order, and their per-frame pass. A tween of a
// float or a Vector3 written into a typed target (ValueTarget) that plays steadily past its
// delay with no OnUpdate is stepped from a small record of its own, packed with the others, in
// a tight loop: start, change, loop time, duration, ease and target. A paused or kept tween of
// any kind waits in its record without being looked at (an expired link excepted). Everything
// else, and a tween in a record at every loop boundary or whenever game code touches it, goes
// through TweenCore's general step, in the same place of the order, so values, callbacks and
// their order are exactly those of the general step. A record takes a tween back when its step
// leaves it playing steadily or waiting again.
//
// While a record steps a tween it holds the tween's loop time; TweenCore hands itself back
// (Release) before it reads or changes its clock, play state or settings.
class TweenLane {
  public:
    TweenLane() = default;
    ~TweenLane();
    TweenLane(const TweenLane&) = delete;
    TweenLane& operator=(const TweenLane&) = delete;

    // Last in the order; stepped by the general step until it plays steadily.
    void Add(std::shared_ptr<TweenCore> core);
    // One frame of every tween in order (nested ones are their sequence's); the times are not
    // negative. Tweens may be touched by the callbacks meanwhile, but not added or dropped.
    void Step(float scaledDt, float unscaledDt);
    // Drops the killed and nested tweens.
    void DropDeparted();
    // Drops every tween; each must be killed or nested.
    void Clear();

    std::size_t Size() const { return cores_.size(); }
    // How many tweens their records step now (waiting ones not counted).
    std::size_t InRecords() const;
    // Off: no tween is taken into a record from now on, so every one takes the general step.
    void UseRecords(bool use) { useRecords_ = use; }
    const std::shared_ptr<TweenCore>& Core(std::size_t i) const { return cores_[i]; }

    // For TweenCore: the loop time a record holds, and the tween handed back to the general
    // step with it.
    float LoopTime(std::uint32_t slot) const { return records_[slot].loopTime; }
    void Release(std::uint32_t slot);

  private:
    // What the tight loop reads. A plain record (mode 0) is a float field with the default
    // ease on the game clock, playing forwards with no increments and no link; other modes add
    // the flags below and read the rest from the Extra.
    struct Record {
        float loopTime = 0;
        float duration = 0;
        float start = 0;  // float kinds: the start value and end - start
        float delta = 0;
        union {
            float* field = nullptr;           // float kinds
            const std::weak_ptr<void>* link;  // a linked idle record: the tween's own link
        };
        std::uint8_t mode = kGeneral;
        std::uint8_t ease = 0;
    };
    static constexpr std::uint8_t kPlain = 0;
    static constexpr std::uint8_t kVector = 1;      // a Vector3 through Extra::target
    static constexpr std::uint8_t kUnscaled = 2;    // real time
    static constexpr std::uint8_t kReversed = 4;    // an odd Yoyo loop: played backwards
    static constexpr std::uint8_t kIncrements = 8;  // an Incremental loop past the first
    static constexpr std::uint8_t kLinked = 16;     // stops when its link expires
    // Another ease, or a loop time just below 0 (a loop's overshoot): the ease's whole curve,
    // with its pinned ends.
    static constexpr std::uint8_t kEased = 32;
    // Any tween that is paused or kept after completing: nothing to do but watch its link.
    static constexpr std::uint8_t kIdle = 64;
    static constexpr std::uint8_t kGeneral = 128;  // stepped by TweenCore

    struct Extra {
        const std::weak_ptr<void>* link = nullptr;  // the tween's own (cores stay in place)
        ValueTarget<Vector3> target;
        Vector3 start, delta;
        float increments = 0;
    };

    // The records from p on up to the next plain one (or the end), each as its mode says;
    // returns where it stopped. Out of the plain records' tight loop, so that each loop keeps
    // what it needs in registers.
    [[gnu::noinline]] Record* StepRun(Record* p, float scaledDt, float unscaledDt);
    // Every record that is not plain, and a plain one at its loop's end.
    [[gnu::noinline]] void StepOther(std::size_t i, float scaledDt, float unscaledDt);
    [[gnu::always_inline]] inline void StepGeneral(std::size_t i, float scaledDt, float unscaledDt);
    // Copies a steadily playing tween into its record and takes over its loop time.
    void Admit(std::size_t i);
    void AdmitIdle(std::size_t i);

    std::vector<Record> records_;
    std::vector<std::shared_ptr<TweenCore>> cores_;
    std::vector<Extra> extras_;
    bool useRecords_ = true;
};

}  // namespace engine
