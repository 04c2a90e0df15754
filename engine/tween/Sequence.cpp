/*
 * Forwards each timeline-building call from the handle to the shared core that holds the items,
 * and hands the handle back for chaining. Once the core is gone, the calls change nothing and
 * still return the handle.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/tween/SequenceCore.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

std::shared_ptr<SequenceCore> Sequence::LockSequence() const {
    // Only TweenManager makes a Sequence, always around a SequenceCore.
    return std::static_pointer_cast<SequenceCore>(Lock());
}

Sequence& Sequence::Append(const Tween& tween) {
    // Locking a dead handle yields null, which the core refuses with a message, so the timeline
    // stays as it was.
    if (auto s = LockSequence()) s->Append(tween.Lock());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto s = LockSequence()) s->Join(tween.Lock());
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (auto s = LockSequence()) s->Insert(time, tween.Lock());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = LockSequence()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto s = LockSequence()) s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (auto s = LockSequence()) s->InsertCallback(time, std::move(fn));
    return *this;
}

}  // namespace engine
