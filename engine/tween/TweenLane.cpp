/*
 * Advances a list of tweens once per frame, copying those with simple per-frame work into compact
 * records and leaving the rest to their cores. Three parallel vectors share one index: the record,
 * the owning core pointer, and the extra data that only less common modes read. A tween enters
 * through Add, and StepGeneral may then admit it to its record according to the fit its core
 * reports. Release goes the other way, writing the loop time back to the core and marking the slot
 * general. While a tween is admitted, its core points back at this lane and slot, so moving a
 * record or ending the lane has to update that link.
 */
#include "engine/tween/TweenLane.h"

#include <utility>

#include "engine/tween/EaseCurves.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenStep.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

namespace {
constexpr float kEps = TweenCore::kBoundaryEpsilon;
}  // namespace

// Cores are shared, so one may outlive this lane. Releasing it clears its lane_ pointer, which
// would otherwise dangle, and returns the loop time that only the record has kept up to date.
TweenLane::~TweenLane() {
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i].mode != kGeneral) Release(static_cast<std::uint32_t>(i));
}

// All three vectors grow together to keep their indexes aligned. A fresh Record starts as
// kGeneral, so the first step goes through the core.
void TweenLane::Add(std::shared_ptr<TweenCore> core) {
    records_.emplace_back();
    cores_.push_back(std::move(core));
    extras_.emplace_back();
}

// Expects a slot whose mode is kGeneral. On LaneFit::None nothing needs writing, because the slot
// is already general and will come back here next frame.
inline void TweenLane::StepGeneral(std::size_t i, float scaledDt, float unscaledDt) {
    const TweenCore::LaneFit fit = cores_[i]->StepTopLevel(scaledDt, unscaledDt);
    if (!useRecords_) return;
    switch (fit) {
        case TweenCore::LaneFit::None:
            break;
        case TweenCore::LaneFit::Steady:
            Admit(i);
            break;
        case TweenCore::LaneFit::Idle:
            AdmitIdle(i);
            break;
    }
}

void TweenLane::Step(float scaledDt, float unscaledDt) {
    // The plain record's step is TweenCore's steady step for a float field with the default
    // ease, written out: the same loop time, boundary test, division, ease and interpolation,
    // so the same value. The ease's pinned ends are left out because they change nothing here:
    // the progress stays within 0..1 (the loop time is not negative, see Admit, and is below
    // the duration), where out-quad gives exactly 0 at 0 and 1 at 1 by itself.
    static_assert(kDefaultEase == Ease::OutQuad);
    // Records are neither added nor dropped during the pass.
    Record* const records = records_.data();
    Record* const end = records + records_.size();
    Record* p = records;
    while (p != end) {
        Record& r = *p;
        // The mode is read when the pass reaches the record, since a callback from an earlier
        // tween may have released this one in the meantime.
        if (r.mode != kPlain) {
            // StepRun handles at least this record and may return end, so the loop condition has
            // to be tested again before p is read.
            p = StepRun(p, scaledDt, unscaledDt);
            continue;
        }
        const float t = r.loopTime + scaledDt;
        if (t + kEps < r.duration) [[likely]] {
            r.loopTime = t;
            const float eased = ease_detail::E::quadraticOut.run(t / r.duration, 0.f, 1.f);
            *r.field = r.start + r.delta * (eased + 0.f);
        } else {
            // The new time t is not stored on this path. StepOther releases the record with its
            // old loop time and the core adds the frame time itself, so the frame counts once.
            StepOther(static_cast<std::size_t>(p - records), scaledDt, unscaledDt);
        }
        ++p;
    }
}

// The caller guarantees that p is not plain, which is why the mode is tested after the first
// round. An idle record without a link matches none of the branches and costs just the mode
// checks.
TweenLane::Record* TweenLane::StepRun(Record* p, float scaledDt, float unscaledDt) {
    Record* const records = records_.data();
    Record* const end = records + records_.size();
    do {
        const Record& r = *p;
        const std::uint8_t mode = r.mode;
        // Paused or kept: nothing happens while the link holds (most waiting tweens are linked).
        if (mode == (kIdle | kLinked)) {
            if (r.link->expired())
                StepOther(static_cast<std::size_t>(p - records), scaledDt, unscaledDt);
        } else if (mode == kGeneral) {
            StepGeneral(static_cast<std::size_t>(p - records), scaledDt, unscaledDt);
        } else if (mode != kIdle) {
            StepOther(static_cast<std::size_t>(p - records), scaledDt, unscaledDt);
        }
        ++p;
    } while (p != end && p->mode != kPlain);
    return p;
}

// Computes start + delta * (eased + increments) for the flagged modes. For example, with start 10,
// delta 4, eased 0.5 and 2 increments, the value written is 10 + 4 * 2.5 = 20. Cases that can't
// finish here fall out of the branches to the release at the bottom.
void TweenLane::StepOther(std::size_t i, float scaledDt, float unscaledDt) {
    Record& r = records_[i];
    const std::uint8_t mode = r.mode;
    if (mode & kGeneral) {
        StepGeneral(i, scaledDt, unscaledDt);
        return;
    }
    if (mode & kIdle) {
        // The link has expired (see Step).
    } else if (mode != kPlain) {
        const Extra& x = extras_[i];
        if (!(mode & kLinked) || !x.link->expired()) {
            const float t = r.loopTime + ((mode & kUnscaled) ? unscaledDt : scaledDt);
            if (t + kEps < r.duration) {
                r.loopTime = t;
                float u = t / r.duration;
                // Mirrors progress before easing, as Tick does: a quarter of the way through an
                // odd Yoyo loop, the ease is evaluated at 0.75.
                if (mode & kReversed) u = 1.f - u;
                const float s = ease_detail::EaseCurve(static_cast<Ease>(r.ease), u) + x.increments;
                if (mode & kVector)
                    x.target.Write(x.start + x.delta * s);
                else
                    *r.field = r.start + r.delta * s;
                return;
            }
        }
    }
    // A loop's end or an expired link: the general step decides.
    Release(static_cast<std::uint32_t>(i));
    // This may admit the tween again at once, for instance into the next loop with a new direction
    // or increment count.
    StepGeneral(i, scaledDt, unscaledDt);
}

// The tween's kind doesn't matter here, since no value is written while it waits. The link can
// therefore share the union with field, which an idle record doesn't use.
void TweenLane::AdmitIdle(std::size_t i) {
    TweenCore& c = *cores_[i];
    Record& r = records_[i];
    r.mode = kIdle;
    if (c.hasLink_) {
        r.mode |= kLinked;
        r.link = &c.link_;
    }
    // Nothing advances this copy, but Release writes it back unconditionally, so it has to match
    // the core's clock.
    r.loopTime = c.loopTime_;
    c.lane_ = this;
    c.laneSlot_ = static_cast<std::uint32_t>(i);
}

// Everything that stays constant within one loop is worked out here once. Loop parity and
// increments change at a boundary, which is why a boundary releases the record and a new admission
// recomputes them.
void TweenLane::Admit(std::size_t i) {
    TweenCore& c = *cores_[i];
    Record& r = records_[i];
    Extra& x = extras_[i];
    std::uint8_t mode = kPlain;
    // The negated comparison also sends a NaN loop time to the full curve.
    if (c.ease_ != Ease::OutQuad || !(c.loopTime_ >= 0.f)) mode |= kEased;
    if (c.updateType_ == UpdateType::Unscaled) mode |= kUnscaled;
    if (c.loopType_ == LoopType::Yoyo && (c.completedLoops_ & 1)) mode |= kReversed;
    const int increments = c.Increments(c.completedLoops_);
    if (increments != 0) mode |= kIncrements;
    // Stored even when zero, because StepOther adds it for every flagged mode and a value from an
    // earlier admission would otherwise remain.
    x.increments = static_cast<float>(increments);
    if (c.hasLink_) {
        mode |= kLinked;
        // The link goes into the Extra here because a float record needs the union for its field
        // address.
        x.link = &c.link_;
    }
    if (c.direct_ == TweenCore::DirectStep::Float) {
        const auto& v = static_cast<const ValueTweenCore<float>&>(c);
        r.field = v.target_.FieldAddress();
        r.start = v.start_;
        r.delta = v.end_ - v.start_;
    } else {
        const auto& v = static_cast<const ValueTweenCore<Vector3>&>(c);
        mode |= kVector;
        x.target = v.target_;
        x.start = v.start_;
        x.delta = v.end_ - v.start_;
    }
    r.loopTime = c.loopTime_;
    r.duration = c.duration_;
    r.ease = static_cast<std::uint8_t>(c.ease_);
    r.mode = mode;
    c.lane_ = this;
    c.laneSlot_ = static_cast<std::uint32_t>(i);
}

// Call this only for a slot that is not kGeneral. A general slot's loopTime is stale, and copying
// it would overwrite the core's real clock.
void TweenLane::Release(std::uint32_t slot) {
    Record& r = records_[slot];
    TweenCore& c = *cores_[slot];
    c.loopTime_ = r.loopTime;
    c.lane_ = nullptr;
    r.mode = kGeneral;
}

// Compacts in place and keeps the order. If slot 1 of four departs, slots 2 and 3 move to 1 and 2
// and the sizes become 3. Admitted tweens that move get their new slot number, as their cores use
// it to find the record. Link pointers stay valid because they point into the cores, which don't
// move.
void TweenLane::DropDeparted() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cores_.size(); ++i) {
        // A tween in its record is neither killed nor nested: both hand it back first.
        if (records_[i].mode == kGeneral && (cores_[i]->IsKilled() || cores_[i]->IsNested()))
            continue;
        if (kept != i) {
            records_[kept] = records_[i];
            cores_[kept] = std::move(cores_[i]);
            extras_[kept] = std::move(extras_[i]);
            if (records_[kept].mode != kGeneral)
                cores_[kept]->laneSlot_ = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    records_.resize(kept);
    cores_.resize(kept);
    extras_.resize(kept);
}

// Masks out both general and idle slots; the other flags still count as being stepped from a
// record.
std::size_t TweenLane::InRecords() const {
    std::size_t count = 0;
    for (const Record& r : records_) count += (r.mode & (kGeneral | kIdle)) == 0 ? 1 : 0;
    return count;
}

void TweenLane::Clear() {
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i].mode != kGeneral) Release(static_cast<std::uint32_t>(i));
    records_.clear();
    cores_.clear();
    extras_.clear();
}

}  // namespace engine
