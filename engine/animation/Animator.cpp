/*
 * Runs an animation state machine on one object and writes the resulting poses to its nodes. A
 * step advances the state's time, queues clip events, takes at most one transition, records which
 * pose is due and only then calls listeners. Sampling is usually put off: the animator joins a
 * static list of due poses, which PoseAll empties, so several steps before it cost one sampling.
 * Parameter writes only change stored values; the next step looks at them. A fade blends from a
 * snapshot of the last step's pose to the new state's clip.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Returned and bound by reference, so these empty values must outlive the calls that hand them
// out.
const std::string kNoState;
const std::vector<ClipEvent> kNoEvents;
}  // namespace

// Head of the intrusive, doubly linked list of animators whose last step is not yet written to
// their nodes.
Animator* Animator::firstDue_ = nullptr;

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// Unlinks first, since the neighbours and the list head would otherwise keep pointers to a
// destroyed animator.
Animator::~Animator() {
    DropDuePose();
}

// Starts over: parameters return to their defaults and the default state is entered without a
// fade. A null controller leaves state_ at -1, which makes Step do nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    DropDuePose();
    binding_.Release();
    controller_ = std::move(controller);
    values_.clear();
    ++valuesVersion_;
    settled_ = false;
    timeDependent_.clear();
    state_ = -1;
    fadeDuration_ = 0;
    applied_.clear();
    // No step of the new controller has recorded a pose, so nothing may be computed from the old
    // poseState_.
    poseComputed_ = true;
    // Queued entries hold state indices of the old controller and would name the wrong states in
    // the new one.
    pending_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->Parameters()) values_.push_back(p.defaultValue);
    // Whether a state's transitions look at the clip's time (then their outcome can change
    // while the parameters stay as they are).
    bool anyStateTimed = false;
    for (int index : controller_->AnyStateTransitions())
        anyStateTimed = anyStateTimed || controller_->Transition(index).exitTime >= 0;
    for (const AnimatorState& state : controller_->States()) {
        // A timed any-state transition can leave whichever state is current, so it marks them all
        // as timed.
        bool timed = anyStateTimed;
        for (int index : state.transitions)
            timed = timed || controller_->Transition(index).exitTime >= 0;
        timeDependent_.push_back(timed);
    }
    if (controller_->DefaultState() >= 0) Enter(controller_->DefaultState(), 0);
}

// Returns the parameter's index, or -1 if the name is unknown or the type does not fit. Each bad
// name is logged once per animator, so a faulty call made every frame does not flood the log.
int Animator::Parameter(std::string_view name, AnimatorParameterType expected, bool triggerAsBool,
                        const char* action) const {
    int index = controller_ ? controller_->ParameterIndex(name) : -1;
    const char* problem = nullptr;
    if (index < 0) {
        problem = "no such parameter";
    } else {
        AnimatorParameterType type = controller_->Parameters()[index].type;
        bool fits = type == expected || (triggerAsBool && expected == AnimatorParameterType::Bool &&
                                         type == AnimatorParameterType::Trigger);
        if (!fits) problem = "wrong parameter type";
    }
    if (!problem) return index;
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.emplace_back(name);
        std::string where = gameObject ? transform->Path() : std::string("(unattached)");
        Log::Error("error: animator on \"%s\": %s \"%s\": %s", where.c_str(), action,
                   std::string(name).c_str(), problem);
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = Parameter(name, AnimatorParameterType::Bool, false, "SetBool");
    if (i >= 0) Write(i, value ? 1 : 0);
}

// Reads triggers as well as bools: a set trigger is true until a transition consumes it or
// ResetTrigger clears it. Unknown names read as false.
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool, true, "GetBool");
    return i >= 0 && values_[i] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = Parameter(name, AnimatorParameterType::Integer, false, "SetInteger");
    if (i >= 0) Write(i, value);
}

int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Integer, false, "GetInteger");
    return i >= 0 ? values_[i] : 0;
}

// The trigger stays set across steps until a transition that tests it has all its conditions met.
void Animator::SetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger, false, "SetTrigger");
    if (i >= 0) Write(i, 1);
}

void Animator::ResetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger, false, "ResetTrigger");
    if (i >= 0) Write(i, 0);
}

// Jumps to the state at once, without a fade, and restarts it if it is already current. The nodes
// change only after the next step; a pose already due still shows the earlier step.
void Animator::Play(std::string_view state, float normalizedTime) {
    int index = controller_ ? controller_->StateIndex(state) : -1;
    if (index < 0) {
        std::string key = "animator state " + std::string(state);
        Log::Once(key, LogLevel::Error, "error: animator cannot play unknown state \"%s\"",
                  std::string(state).c_str());
        return;
    }
    Enter(index, 0);
    float length = ClipLength();
    const auto& clip = controller_->States()[index].clip;
    float t = std::max(0.f, normalizedTime) * length;
    // At 2.25 on a looping 2 s clip, t is 4.5, giving loops_ 2 and time_ 0.5. Without looping,
    // time_ stops at 2.
    if (clip && clip->Loop()) {
        loops_ = static_cast<int>(std::floor(t / length));
        time_ = t - loops_ * length;
    } else {
        time_ = std::min(t, length);
    }
}

bool Animator::IsInState(std::string_view state) const {
    return state_ >= 0 && controller_->States()[state_].name == state;
}

const std::string& Animator::CurrentStateName() const {
    return state_ >= 0 ? controller_->States()[state_].name : kNoState;
}

// Needs a current state. A state without a clip counts as 1 s long, so its normalized time equals
// its seconds.
float Animator::ClipLength() const {
    const auto& clip = controller_->States()[state_].clip;
    return clip ? clip->Length() : 1.f;
}

float Animator::NormalizedTime() const {
    return state_ >= 0 ? time_ / ClipLength() : 0.f;
}

// Two finished loops and a quarter of the third give 2.25. Exit times are compared with this, so
// an exit time of 1.5 on a looping clip waits for the middle of the second loop, and once passed
// it stays passed.
float Animator::UnwrappedNormalizedTime() const {
    return static_cast<float>(loops_) + NormalizedTime();
}

void Animator::Enter(int state, float fadeDuration) {
    if (fadeDuration > 0) {
        // The last step's pose may still be only recorded. It has to be worked out now, because
        // the snapshot needs it and EndPose will overwrite the record.
        if (!poseComputed_) ComputePose();
        // This may itself be a half-finished blend, so a fade that interrupts another starts from
        // the mixed pose without a jump.
        snapshot_ = applied_;
        // After a rebind applied_ is empty; default poses fill the gap so that ComputePose can
        // index every slot.
        snapshot_.resize(binding_.SlotCount());
        fadeDuration_ = fadeDuration;
        fadeElapsed_ = 0;
    } else {
        fadeDuration_ = 0;
    }
    state_ = state;
    time_ = 0;
    loops_ = 0;
    // Lets the next step include events exactly at its starting time, such as one at 0.
    entered_ = true;
}

// Records what the step should show: state, time and blend weight. With 0.1 s elapsed of a 0.4 s
// fade the weight is 0.25; -1 means no fade, as 0 is a valid weight on a fade's first step.
inline void Animator::EndPose() {
    const bool fading = fadeDuration_ > 0 && fadeElapsed_ < fadeDuration_;
    poseBlend_ = fading ? fadeElapsed_ / fadeDuration_ : -1.f;
    if (!fading) fadeDuration_ = 0;
    poseState_ = state_;
    poseTime_ = time_;
    if (posing == Posing::EveryStep) {
        // The animator may still be listed from a step made under another posing mode.
        DropDuePose();
        ComputePose();
        binding_.Apply(applied_);
        return;
    }
    poseComputed_ = false;
    // Already listed: the record above was overwritten, so only the latest step will be sampled.
    if (poseDue_) return;
    poseDue_ = true;
    prevDue_ = nullptr;
    nextDue_ = firstDue_;
    if (firstDue_) firstDue_->prevDue_ = this;
    firstDue_ = this;
}

void Animator::Step(float dt) {
    if (!controller_ || state_ < 0) return;
    // Binding waits for the first step with an object attached, and happens again after
    // SetController or Rebind released it.
    if (!binding_.IsBound() && gameObject) {
        binding_.Bind(*transform, *controller_);
        // The poses of every state and fade, sized once, so that steps allocate nothing.
        size_t slots = static_cast<size_t>(binding_.SlotCount()), nodes = 0;
        for (const AnimatorState& state : controller_->States())
            if (state.clip) nodes = std::max(nodes, state.clip->Nodes().size());
        snapshot_.reserve(slots);
        sampled_.reserve(slots);
        applied_.reserve(slots);
        clipPoses_.reserve(nodes);
    }
    // A negative speed holds the animator still instead of running it backwards. Fades follow this
    // clock alone, while the clip's time is also scaled by the state's own speed.
    float scaled = std::max(0.f, dt * speed);
    fadeElapsed_ += scaled;
    AdvanceTime(scaled * controller_->States()[state_].speed);
    // The outcome depends only on the parameters and the state, unless a transition waits for
    // an exit time: when neither changed since a look that took nothing, it takes nothing.
    if (!settled_ || settledState_ != state_ || settledValues_ != valuesVersion_) TakeTransition();
    EndPose();
    if (!pending_.empty()) Dispatch();
}

// Moves time_ forward and queues the events and clip ends passed on the way. Listeners are not
// called here, since they could change the state in the middle of the step.
void Animator::AdvanceTime(float dt) {
    const AnimatorState& state = controller_->States()[state_];
    const Clip* clip = state.clip.get();
    float length = ClipLength();
    float from = time_;
    // Normally an event exactly at the starting time was fired by the step that ended there, so it
    // is left out. Just after entering a state no step has, so it counts.
    bool inclusive = entered_;
    entered_ = false;
    // Whether an event at `at` seconds lies after the starting point of this step.
    auto after = [&](float at) { return inclusive ? at >= from : at > from; };
    // Only listeners hear of ends and events, and none can be added before they are told.
    const bool heard = !onClipEnd.empty() || !onEvent.empty();
    auto queue = [&](bool isEnd, size_t event) {
        if (heard) pending_.push_back({isEnd, state_, static_cast<int>(event)});
    };
    const std::vector<ClipEvent>& events = clip ? clip->Events() : kNoEvents;

    if (!clip || !clip->Loop()) {
        float to = std::min(length, from + dt);
        if (clip) {
            for (size_t i = 0; i < events.size(); ++i) {
                float at = events[i].normalizedTime * length;
                if (after(at) && at <= to) queue(false, i);
            }
            // The end is queued only by the step that reaches it; later steps start at length and
            // stay silent.
            if (from < length && to >= length) queue(true, 0);
        }
        time_ = to;
        return;
    }

    // Looping: carry the overshoot into the next loop. A step that spans several loops fires
    // each event once.
    float raw = from + dt;
    // Within the loop the quotient below is under 1 (a float under the length divided by it
    // rounds below 1), so it needs no working out.
    int wraps = 0;
    if (!(raw >= 0 && raw < length)) {
        float wrapsF = std::floor(raw / length);
        // The cap keeps the cast within int's range when a huge step meets a short clip.
        wraps = wrapsF > 1e6f ? 1000000 : static_cast<int>(wrapsF);
    }
    float to = wraps > 0 ? std::fmod(raw, length) : raw;
    if (wraps == 0) {
        for (size_t i = 0; i < events.size(); ++i) {
            float at = events[i].normalizedTime * length;
            if (after(at) && at <= to) queue(false, i);
        }
    } else {
        // Events queue in playing order: the rest of this loop, the end, then the start of the
        // next. On a 1 s clip, going from 0.9 by 0.3 gives to = 0.2: events after 0.9 come first,
        // then the end, then those up to 0.2. The end is queued once however many loops were
        // spanned.
        for (size_t i = 0; i < events.size(); ++i)
            if (after(events[i].normalizedTime * length)) queue(false, i);
        queue(true, 0);
        for (size_t i = 0; i < events.size(); ++i) {
            float at = events[i].normalizedTime * length;
            if (!after(at) && (at <= to || wraps > 1)) queue(false, i);
        }
        loops_ = loops_ > 1000000 - wraps ? 1000000 : loops_ + wraps;
    }
    time_ = to;
}

// Tries any-state transitions before the state's own, each in listed order, and the first that
// passes wins. A taken transition leaves settled_ false, so the next step looks again.
void Animator::TakeTransition() {
    const int state = state_;
    const unsigned values = valuesVersion_;
    settled_ = false;
    for (int index : controller_->AnyStateTransitions())
        if (TryTransition(index)) return;
    for (int index : controller_->States()[state_].transitions)
        if (TryTransition(index)) return;
    // A refused self-transition may still have consumed a trigger. That can change the outcome for
    // transitions tried earlier, so such a look does not count as settled.
    settled_ = !timeDependent_[state] && valuesVersion_ == values;
    settledState_ = state;
    settledValues_ = values;
}

bool Animator::TryTransition(int index) {
    const AnimatorTransition& t = controller_->Transition(index);
    if (t.to < 0) return false;
    if (t.exitTime >= 0 && UnwrappedNormalizedTime() < t.exitTime) return false;
    // All conditions must hold; a transition with neither conditions nor an exit time passes at
    // once.
    for (const AnimatorCondition& c : t.conditions)
        if (c.parameter < 0 || !c.Holds(values_[c.parameter])) return false;
    // Triggers are reset only after every condition has held, so a partly met transition leaves
    // them set for others.
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->Parameters()[c.parameter].type == AnimatorParameterType::Trigger)
            Write(c.parameter, 0);
    // Already where it leads: the request is met without restarting the state.
    if (t.from == AnimatorTransition::kAnyState && t.to == state_ && !t.canTransitionToSelf)
        return false;
    Enter(t.to, t.duration);
    return true;
}

// Works out applied_ from the record EndPose made, not from state_ and time_, which may have moved
// on since.
void Animator::ComputePose() {
    poseComputed_ = true;
    int slots = binding_.SlotCount();
    sampled_.assign(slots, NodePose{});
    const auto& clip = controller_->States()[poseState_].clip;
    if (clip && slots > 0) {
        clipPoses_.resize(clip->Nodes().size());
        clip->Sample(clipPoses_, poseTime_);
        const std::vector<int>& map = binding_.StateSlots(poseState_);
        // Maps the clip's nodes to binding slots; a negative entry has no slot. Slots the clip
        // does not move keep the default NodePose.
        for (size_t i = 0; i < map.size(); ++i)
            if (map[i] >= 0) sampled_[map[i]] = clipPoses_[i];
    }
    if (poseBlend_ >= 0) {
        applied_.resize(slots);
        for (int i = 0; i < slots; ++i)
            applied_[i] = NodePose::Blend(snapshot_[i], sampled_[i], poseBlend_);
    } else {
        // Swapping keeps both buffers' capacity, and sampled_ is refilled from scratch next time.
        applied_.swap(sampled_);
    }
}

// Unlinks the animator in constant time; without a predecessor it is the head, so firstDue_ moves
// on. Does nothing if it is not listed.
void Animator::DropDuePose() {
    if (!poseDue_) return;
    poseDue_ = false;
    if (prevDue_)
        prevDue_->nextDue_ = nextDue_;
    else
        firstDue_ = nextDue_;
    if (nextDue_) nextDue_->prevDue_ = prevDue_;
    prevDue_ = nextDue_ = nullptr;
}

void Animator::Pose() {
    if (!poseDue_) return;
    DropDuePose();
    if (!poseComputed_) ComputePose();
    binding_.Apply(applied_);
}

// Pose unlinks its animator before anything else, so the head advances and the loop ends.
void Animator::PoseAll() {
    while (firstDue_) firstDue_->Pose();
}

void Animator::Dispatch() {
    // The two lists take turns; a listener's own step (it may step the animator) queues into
    // the other. The controller is held, so its names outlive a listener replacing it.
    std::vector<Pending> due = std::move(dispatching_);
    due.clear();
    due.swap(pending_);
    std::shared_ptr<const AnimatorController> controller = controller_;
    // Listeners may add listeners or change parameters; copy each one before the call.
    for (const Pending& p : due) {
        const AnimatorState& state = controller->States()[p.state];
        if (p.isEnd) {
            // The size is read again on every pass, so a listener added during a call also hears
            // this entry.
            for (size_t i = 0; i < onClipEnd.size(); ++i) {
                auto listener = onClipEnd[i];
                if (listener) listener(state.name);
            }
        } else {
            const std::string& event = state.clip->Events()[p.event].name;
            for (size_t i = 0; i < onEvent.size(); ++i) {
                auto listener = onEvent[i];
                if (listener) listener(state.name, event);
            }
        }
    }
    due.clear();
    dispatching_ = std::move(due);
}

// Drops the node binding and any unwritten pose but keeps state, time and parameters; the next
// step binds again. The fade ends, as its snapshot was laid out for the old slots.
void Animator::Rebind() {
    DropDuePose();
    binding_.Release();
    applied_.clear();
    poseComputed_ = true;
    fadeDuration_ = 0;
}

// Update and LateUpdate test for different modes, so an animator steps in one of them, not both.
void Animator::Update() {
    if (updateMode == UpdateMode::Update)
        Step(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void Animator::LateUpdate() {
    if (updateMode == UpdateMode::LateUpdate)
        Step(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void Animator::OnDisable() {
    // The nodes keep the last step's pose while the animator rests, as if written then.
    Pose();
}

}  // namespace engine
