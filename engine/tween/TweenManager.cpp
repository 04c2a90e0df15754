/*
 * Creates tweens of each kind, queues them, and drives their per-frame pass. Each factory builds a
 * pooled core, passes it to Register, and returns a handle sharing that core. Registered cores
 * wait in pending_ until the next Update moves them into active_, which steps them in order. The
 * updating_ flag covers the pass: it rejects nested updates and stops Clear from emptying the
 * lists mid-step. Killed or nested tweens can stay listed for a while, so code that walks the
 * lists has to skip them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "engine/tween/IntervalTweenCore.h"
#include "engine/tween/PathTweenCore.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// Constructed on the first call, and the same instance is returned after that.
TweenManager& TweenManager::Global() {
    static TweenManager manager;
    return manager;
}

// Written as a negated comparison so that NaN fails it along with negative numbers; infinity needs
// its own test. Zero is accepted as it is.
float TweenManager::CheckedDuration(float seconds) {
    if (!(seconds >= 0.f) || std::isinf(seconds)) {
        Log::Warning("TweenManager: duration %g is not a time; using 0", seconds);
        return 0.f;
    }
    return seconds;
}

// Stores one shared reference and returns another for the caller's handle. It never touches
// active_, so a callback can create tweens while the pass holds pointers into the lane.
std::shared_ptr<TweenCore> TweenManager::Register(std::shared_ptr<TweenCore> core) {
    pending_.push_back(core);
    return core;
}

// allocate_shared places the core and its reference count in a single block from the pool. The
// default ease is read now, so changing it later doesn't affect tweens that already exist.
template <class T>
Tween TweenManager::MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end,
                              float duration) {
    return Tween(Register(std::allocate_shared<ValueTweenCore<T>>(
        PoolAllocator<ValueTweenCore<T>>(), std::move(getter), std::move(setter), end,
        CheckedDuration(duration), defaultEase_)));
}

template <class T>
Tween TweenManager::MakeTargeted(ValueTarget<T> target, T end, float duration) {
    return Tween(Register(std::allocate_shared<ValueTweenCore<T>>(
        PoolAllocator<ValueTweenCore<T>>(), target, end, CheckedDuration(duration), defaultEase_)));
}

// A null field becomes an empty target of Kind::None rather than a Field target holding a null
// address.
Tween TweenManager::To(float* field, float end, float duration) {
    return MakeTargeted(ValueTarget<float>::Field(field), end, duration);
}

Tween TweenManager::To(Vector3* field, Vector3 end, float duration) {
    return MakeTargeted(ValueTarget<Vector3>::Field(field), end, duration);
}

Tween TweenManager::To(ValueTarget<float> target, float end, float duration) {
    return MakeTargeted(target, end, duration);
}

Tween TweenManager::To(ValueTarget<Vector3> target, Vector3 end, float duration) {
    return MakeTargeted(target, end, duration);
}

Tween TweenManager::To(ValueTarget<Quaternion> target, Quaternion end, float duration) {
    return MakeTargeted(target, end, duration);
}

Tween TweenManager::To(FloatGetter getter, FloatSetter setter, float end, float duration) {
    return MakeValue<float>(std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       Vector2 end, float duration) {
    return MakeValue<Vector2>(std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       Vector3 end, float duration) {
    return MakeValue<Vector3>(std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                       Quaternion end, float duration) {
    return MakeValue<Quaternion>(std::move(getter), std::move(setter), end, duration);
}

// The getter captures `from` by value, so the start is the same whenever the tween first plays.
Tween TweenManager::Value(float from, float to, float duration, FloatSetter onValue) {
    return MakeValue<float>([from] { return from; }, std::move(onValue), to, duration);
}

// The vector is a parameter and dies when this call returns, so the span made from it is valid
// only while the core is being constructed.
Tween TweenManager::Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         std::vector<Vector3> points, float duration) {
    return PathThrough(std::move(getter), std::move(setter), points, duration);
}

Tween TweenManager::PathThrough(std::function<Vector3()> getter,
                                std::function<void(Vector3)> setter,
                                std::span<const Vector3> points, float duration) {
    return Tween(Register(std::allocate_shared<PathTweenCore>(
        PoolAllocator<PathTweenCore>(), std::move(getter), std::move(setter), points,
        CheckedDuration(duration), defaultEase_)));
}

// Registered while still empty, so its place in the update order is that of its creation, not of
// the steps added later.
Sequence TweenManager::CreateSequence() {
    auto core = std::allocate_shared<SequenceCore>(PoolAllocator<SequenceCore>());
    Register(core);
    return Sequence(std::move(core));
}

// An interval tween whose completion callback is fn. Even with 0 seconds, fn doesn't run inside
// this call, since the core is only queued.
Tween TweenManager::DelayedCall(float seconds, std::function<void()> fn) {
    auto core = std::allocate_shared<IntervalTweenCore>(PoolAllocator<IntervalTweenCore>(),
                                                        CheckedDuration(seconds));
    core->SetOnComplete(std::move(fn));
    return Tween(Register(std::move(core)));
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    // A nested pass would step tweens a second time in the same frame and could append to the lane
    // while the outer pass holds raw pointers into it.
    if (updating_) {
        Log::Once("TweenManager::Update nested", LogLevel::Warning,
                  "TweenManager: Update called from inside a tween; ignored");
        return;
    }
    // Negative and NaN times both become 0, which keeps the lane's requirement that times are not
    // negative.
    if (!(scaledDt > 0.f)) scaledDt = 0.f;
    if (!(unscaledDt > 0.f)) unscaledDt = 0.f;

    updating_ = true;
    for (auto& core : pending_) active_.Add(std::move(core));
    // The moves above left null pointers behind. They have to go before any callback runs, because
    // KillAll, Clear and ActiveCount dereference every entry.
    pending_.clear();
    // Tweens made by callbacks go to pending_, so this pass sees a fixed list.
    active_.Step(scaledDt, unscaledDt);
    updating_ = false;

    // Only when some tween anywhere was killed or nested since the last look.
    if (TweenCore::Departures() != departuresSeen_) {
        active_.DropDeparted();
        // Stored after the drop, so frames without a new departure skip the scan over all tweens.
        departuresSeen_ = TweenCore::Departures();
    }
}

// Killing only marks the tweens and leaves the lists as they are, so the indexes stay valid and
// this can be called from a callback during Update.
int TweenManager::KillAll(const void* target, bool complete) {
    int count = 0;
    auto killMatching = [&](const std::shared_ptr<TweenCore>& listed) {
        // `listed` may refer to an element of pending_, whose storage can move when a completion
        // registers a new tween. The local copy stays usable through that.
        std::shared_ptr<TweenCore> core = listed;  // kept while its completion runs
        if (core->IsKilled() || core->IsNested() || core->Target() != target) return;
        core->Kill(complete);
        ++count;
    };
    // By index: a completion may make new tweens, which land in pending_.
    for (std::size_t i = 0; i < active_.Size(); ++i) killMatching(active_.Core(i));
    for (std::size_t i = 0; i < pending_.size(); ++i) killMatching(pending_[i]);
    return count;
}

// Kill(false) asks for no completion. Called from a callback, this only marks the tweens, because
// emptying active_ would pull the records out from under the running pass; Update drops the marked
// ones in active_ afterwards.
void TweenManager::Clear() {
    for (std::size_t i = 0; i < active_.Size(); ++i) active_.Core(i)->Kill(false);
    for (const auto& core : pending_) core->Kill(false);
    if (!updating_) {
        active_.Clear();
        pending_.clear();
    }
}

// The list sizes would count too many, since killed and nested tweens remain listed until they are
// dropped. Tweens still waiting in pending_ count as live.
std::size_t TweenManager::ActiveCount() const {
    auto live = [](const auto& core) { return !core->IsKilled() && !core->IsNested(); };
    std::size_t count =
        static_cast<std::size_t>(std::count_if(pending_.begin(), pending_.end(), live));
    for (std::size_t i = 0; i < active_.Size(); ++i) count += live(active_.Core(i)) ? 1 : 0;
    return count;
}

}  // namespace engine
