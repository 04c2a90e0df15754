#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorTransition.h"
#include "engine/animation/Clip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Integer, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    int defaultValue = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const Clip> clip;  // null: every node stays at rest
    float speed = 1;
    std::vector<int> transitions;  // indices of the transitions that leave this state
};

// The shared description of a state machine: parameters, states with their clips, and the
// transitions between them. Declare parameters and states before the transitions that name
// them. One controller serves every animator of a kind (all customers share one).
class AnimatorController {
  public:
    AnimatorController() = default;
    // Its transitions point back at it.
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    void AddBool(std::string name, bool defaultValue = false);
    void AddInteger(std::string name, int defaultValue = 0);
    void AddTrigger(std::string name);

    // The first state added is the default one, entered when an animator starts.
    void AddState(std::string name, std::shared_ptr<const Clip> clip, float speed = 1);
    void SetDefaultState(std::string_view name);

    AnimatorTransition& AddTransition(std::string_view from, std::string_view to);
    // Checked before the current state's own transitions, in the order added.
    AnimatorTransition& AddAnyStateTransition(std::string_view to);

    // -1 when there is no such name.
    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const AnimatorTransition& Transition(int index) const { return *byIndex_[index]; }
    const std::vector<int>& AnyStateTransitions() const { return anyState_; }
    int DefaultState() const { return defaultState_; }

  private:
    void AddParameter(std::string name, AnimatorParameterType type, int defaultValue);
    int FindState(std::string_view name, const char* role) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;      // a deque keeps returned references valid
    std::vector<const AnimatorTransition*> byIndex_;  // into transitions_, for the steps' lookups
    std::vector<int> anyState_;
    int defaultState_ = -1;
};

}  // namespace engine
