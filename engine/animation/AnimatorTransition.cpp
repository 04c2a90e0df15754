/*
 * Builds the tests and timing of a transition through calls that return the same object, so they
 * can be chained. Each test call goes through Add, which resolves the parameter name to an index
 * in the owning controller and appends a condition. Holds later judges one such condition against
 * the parameter's integer value, with flags counting as set when nonzero.
 */
#include "engine/animation/AnimatorTransition.h"

#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"

namespace engine {

// If and IfNot ignore the threshold. Greater and Less are strict: with threshold 3, Greater fails
// for 3 and holds for 4.
bool AnimatorCondition::Holds(int value) const {
    switch (mode) {
        case Mode::If:
            return value != 0;
        case Mode::IfNot:
            return value == 0;
        case Mode::Equals:
            return value == threshold;
        case Mode::NotEqual:
            return value != threshold;
        case Mode::Greater:
            return value > threshold;
        case Mode::Less:
            return value < threshold;
    }
    return false;
}

AnimatorTransition& AnimatorTransition::Add(std::string_view parameter,
                                            AnimatorCondition::Mode mode, int value) {
    int index = owner_ ? owner_->ParameterIndex(parameter) : -1;
    if (index < 0) {
        Log::Error("error: animator transition tests undeclared parameter \"%s\"",
                   std::string(parameter).c_str());
    } else {
        bool integer = owner_->Parameters()[index].type == AnimatorParameterType::Integer;
        bool flagTest =
            mode == AnimatorCondition::Mode::If || mode == AnimatorCondition::Mode::IfNot;
        // Equal flags mean a mismatch: If on an integer gives true and true, Equals on a bool
        // gives false and false. Greater on an integer gives true and false, and passes.
        if (integer == flagTest) {
            Log::Error("error: animator transition tests \"%s\" as the wrong type",
                       std::string(parameter).c_str());
            index = -1;
        }
    }
    // A bad test is kept with index -1; dropping it would leave the transition with fewer
    // conditions than were asked for, perhaps none.
    conditions.push_back({index, mode, value});
    return *this;
}

AnimatorTransition& AnimatorTransition::If(std::string_view parameter) {
    return Add(parameter, AnimatorCondition::Mode::If, 0);
}
AnimatorTransition& AnimatorTransition::IfNot(std::string_view parameter) {
    return Add(parameter, AnimatorCondition::Mode::IfNot, 0);
}
AnimatorTransition& AnimatorTransition::Equals(std::string_view parameter, int value) {
    return Add(parameter, AnimatorCondition::Mode::Equals, value);
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string_view parameter, int value) {
    return Add(parameter, AnimatorCondition::Mode::NotEqual, value);
}
AnimatorTransition& AnimatorTransition::Greater(std::string_view parameter, int value) {
    return Add(parameter, AnimatorCondition::Mode::Greater, value);
}
AnimatorTransition& AnimatorTransition::Less(std::string_view parameter, int value) {
    return Add(parameter, AnimatorCondition::Mode::Less, value);
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    // There is no upper limit, so 1.5 is kept as given.
    exitTime = normalizedTime < 0 ? 0 : normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::Duration(float seconds) {
    // Testing for > 0 turns a NaN into 0 along with negative values.
    duration = seconds > 0 ? seconds : 0;
    return *this;
}

AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool allow) {
    canTransitionToSelf = allow;
    return *this;
}

}  // namespace engine
