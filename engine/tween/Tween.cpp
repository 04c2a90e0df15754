/*
 * Passes calls on to a core that the handle holds only weakly. Each method first locks the core: a
 * dead one makes settings and controls do nothing and queries return false or zero, while a live
 * one is kept alive by the local pointer until the call returns, even if a callback run inside it
 * drops the owner's reference.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine {

// Takes no ownership, so whoever creates the core must keep it elsewhere or the handle is dead at
// once.
Tween::Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = Lock()) c->SetEase(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto c = Lock()) c->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Lock()) c->SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
    if (auto c = Lock()) c->SetUpdateType(type);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto c = Lock()) c->SetAutoKill(autoKill);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = Lock()) c->SetRelative(relative);
    return *this;
}

Tween& Tween::SetLink(std::weak_ptr<void> token) {
    if (auto c = Lock()) c->SetLink(std::move(token));
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto c = Lock()) c->SetTarget(target);
    return *this;
}

// Setting a callback again replaces the earlier one, and an empty function clears it; the same
// holds for OnStepComplete and OnComplete.
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = Lock()) c->SetOnUpdate(std::move(fn));
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (auto c = Lock()) c->SetOnStepComplete(std::move(fn));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Lock()) c->SetOnComplete(std::move(fn));
    return *this;
}

Tween& Tween::Play() {
    if (auto c = Lock()) c->Play();
    return *this;
}

Tween& Tween::Pause() {
    if (auto c = Lock()) c->Pause();
    return *this;
}

void Tween::Restart(bool includeDelay) {
    if (auto c = Lock()) c->Restart(includeDelay);
}

void Tween::Goto(float seconds, bool andPlay) {
    if (auto c = Lock()) c->Goto(seconds, andPlay);
}

void Tween::Kill(bool complete) {
    if (auto c = Lock()) c->Kill(complete);
}

bool Tween::IsActive() const {
    auto c = Lock();
    // A killed core lives on while something still owns it, so a successful lock alone does not
    // prove the tween active.
    return c && !c->IsKilled();
}

bool Tween::IsPlaying() const {
    auto c = Lock();
    return c && c->IsPlaying();
}

bool Tween::IsComplete() const {
    auto c = Lock();
    return c && c->IsComplete();
}

// With loops of 0.5 s, two done and 0.1 s into the third, this gives 1.1, or 0.1 without loops.
float Tween::Elapsed(bool includeLoops) const {
    auto c = Lock();
    return c ? c->Elapsed(includeLoops) : 0.f;
}

float Tween::Duration(bool includeLoops) const {
    auto c = Lock();
    return c ? c->Duration(includeLoops) : 0.f;
}

int Tween::CompletedLoops() const {
    auto c = Lock();
    return c ? c->CompletedLoops() : 0;
}

}  // namespace engine
