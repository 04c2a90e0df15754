/*
 * Builds the state machine by turning names into indices as each item is added, so that
 * transitions refer to states by number. An unknown state name is logged and stored as kNoState
 * instead of stopping the call, which means the caller still receives a transition to chain
 * conditions on. Items are only appended, so an index stays valid once handed out.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                      int defaultValue) {
    // The first declaration wins: a repeat changes neither its type nor its default.
    if (ParameterIndex(name) >= 0) {
        Log::Error("error: animator parameter \"%s\" declared twice", name.c_str());
        return;
    }
    parameters_.push_back({std::move(name), type, defaultValue});
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1 : 0);
}
void AnimatorController::AddInteger(std::string name, int defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Integer, defaultValue);
}
void AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger, 0);
}

void AnimatorController::AddState(std::string name, std::shared_ptr<const Clip> clip, float speed) {
    if (StateIndex(name) >= 0)
        Log::Error("error: animator state \"%s\" declared twice", name.c_str());
    // Read before the push, size() is the index the new state will get, so the first state added
    // yields 0.
    if (defaultState_ < 0) defaultState_ = static_cast<int>(states_.size());
    // A negative speed is stored as 0.
    states_.push_back({std::move(name), std::move(clip), speed < 0 ? 0 : speed, {}});
}

void AnimatorController::SetDefaultState(std::string_view name) {
    // An unknown name leaves the earlier default in place.
    int index = FindState(name, "default");
    if (index >= 0) defaultState_ = index;
}

AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    int fromIndex = FindState(from, "source");
    int toIndex = FindState(to, "target");
    // Taken before the emplace: with three transitions stored, the new one gets index 3, matching
    // its place in both transitions_ and byIndex_.
    int index = static_cast<int>(transitions_.size());
    transitions_.emplace_back(this, fromIndex < 0 ? AnimatorTransition::kNoState : fromIndex,
                              toIndex < 0 ? AnimatorTransition::kNoState : toIndex);
    // The stored address survives later additions because a deque does not move its elements when
    // it grows at the end.
    byIndex_.push_back(&transitions_.back());
    // With an unknown source the transition is still stored and returned, but no state lists it.
    if (fromIndex >= 0) states_[fromIndex].transitions.push_back(index);
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    int toIndex = FindState(to, "target");
    int index = static_cast<int>(transitions_.size());
    transitions_.emplace_back(this, AnimatorTransition::kAnyState,
                              toIndex < 0 ? AnimatorTransition::kNoState : toIndex);
    byIndex_.push_back(&transitions_.back());
    // Any-state transitions go in their own list and in no state's list, so whoever looks for
    // candidates has to read both.
    anyState_.push_back(index);
    return transitions_.back();
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The role only words the error message; callers must handle the -1 themselves.
int AnimatorController::FindState(std::string_view name, const char* role) const {
    int index = StateIndex(name);
    if (index < 0)
        Log::Error("error: animator %s state \"%s\" does not exist", role,
                   std::string(name).c_str());
    return index;
}

}  // namespace engine
