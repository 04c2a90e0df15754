#pragma once

#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;

// A test on one parameter. Bools and triggers use If / IfNot; integers the comparisons.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };

    int parameter = -1;  // index in the controller; -1 for a name that was not declared
    Mode mode = Mode::If;
    int threshold = 0;

    bool Holds(int value) const;
};

// A move from one state (or from any state) to another, taken when every condition holds and
// the exit time, if any, has been reached. Built with the chained setters:
//     controller.AddAnyStateTransition("Walk").If("Walk");
//     controller.AddTransition("Open", "Closed").IfNot("Open").Duration(0.1f);
class AnimatorTransition {
  public:
    static constexpr int kAnyState = -1;
    static constexpr int kNoState = -2;  // an unknown state name: the transition never fires

    AnimatorTransition(const AnimatorController* owner, int from, int to)
        : from(from), to(to), owner_(owner) {}

    AnimatorTransition& If(std::string_view parameter);
    AnimatorTransition& IfNot(std::string_view parameter);
    AnimatorTransition& Equals(std::string_view parameter, int value);
    AnimatorTransition& NotEqual(std::string_view parameter, int value);
    AnimatorTransition& Greater(std::string_view parameter, int value);
    AnimatorTransition& Less(std::string_view parameter, int value);
    // Waits until the source state has played this fraction of its clip (loops count: 2.5 is
    // halfway through the third loop).
    AnimatorTransition& ExitTime(float normalizedTime);
    // Cross-fades from the pose at the moment of the move to the new state over `seconds`.
    AnimatorTransition& Duration(float seconds);
    // Lets an any-state transition restart the state it leads to. Without it, a transition
    // into the current state only consumes its triggers, so a trigger set every frame for the
    // state already playing does nothing.
    AnimatorTransition& CanTransitionToSelf(bool allow = true);

    int from;
    int to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1;  // below 0: no exit time
    float duration = 0;
    bool canTransitionToSelf = false;

  private:
    AnimatorTransition& Add(std::string_view parameter, AnimatorCondition::Mode mode, int value);
    const AnimatorController* owner_;
};

}  // namespace engine
