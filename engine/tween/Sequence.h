#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

// A handle to a sequence: a timeline of tweens and callbacks that plays as one tween (its own
// delay, loops, ease, callbacks and controls). Build it in the frame you create it, before it
// first plays; afterwards the building calls are ignored with a message. A tween added to a
// sequence must not have played yet; from then on the sequence drives it.
//
// Times are seconds from the start of the sequence. A tween takes its delay plus all its loops
// on the timeline; an endless tween plays one loop there. The sequence's own ease defaults to
// Linear and reshapes the time of the whole timeline.
//
//   tweens.CreateSequence()
//       .Insert(0.f, tweens.To(getA, setA, 1.f, 0.1f))
//       .Insert(0.f, tweens.To(getS, setS, big, 0.2f).SetLoops(2, LoopType::Yoyo))
//       .Insert(0.6f, tweens.To(getA, setA, 0.f, 0.3f))
//       .OnComplete(done);
class Sequence : public Tween {
  public:
    Sequence() = default;

    // At the end of the timeline (after the last item or interval).
    Sequence& Append(const Tween& tween);
    // At the start time of the item added last, so the two play together.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    // Moves the end of the timeline on by `seconds`.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

    // The settings and controls of Tween, returning the sequence so building can go on.
    Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Chain(Tween::SetLoops(loops, type));
    }
    Sequence& SetUpdate(UpdateType type) { return Chain(Tween::SetUpdate(type)); }
    Sequence& SetAutoKill(bool autoKill) { return Chain(Tween::SetAutoKill(autoKill)); }
    Sequence& SetLink(std::weak_ptr<void> token) { return Chain(Tween::SetLink(token)); }
    Sequence& SetTarget(const void* target) { return Chain(Tween::SetTarget(target)); }
    Sequence& OnUpdate(std::function<void()> fn) { return Chain(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnStepComplete(std::function<void()> fn) {
        return Chain(Tween::OnStepComplete(std::move(fn)));
    }
    Sequence& OnComplete(std::function<void()> fn) {
        return Chain(Tween::OnComplete(std::move(fn)));
    }
    Sequence& Play() { return Chain(Tween::Play()); }
    Sequence& Pause() { return Chain(Tween::Pause()); }

  private:
    friend class TweenManager;
    explicit Sequence(std::shared_ptr<SequenceCore> core);
    Sequence& Chain(Tween&) { return *this; }
    std::shared_ptr<SequenceCore> LockSequence() const;
};

}  // namespace engine
