#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorBinding.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a controller's state machine on its object: parameters set by game code choose the
// state through the controller's transitions, and the state's clip poses the nodes below the
// object. Each step advances the clip, fires the events it passed, takes at most one
// transition, then writes the pose (or, posed when drawn, leaves it to be written when the
// frame is drawn).
//
// Triggers stay set until a transition that tests them is taken (or they are reset), and are
// then cleared. An any-state transition into the state already playing only clears its
// triggers, unless it was built with CanTransitionToSelf.
class Animator : public Component {
  public:
    enum class UpdateMode { Update, LateUpdate };
    // When the nodes receive the pose of a step.
    enum class Posing {
        EveryStep,  // at the end of every step
        // Only when the nodes are about to be drawn (Renderer::Render calls PoseAll) or Pose()
        // asks, so a frame that is not drawn samples no clip. Time, transitions and events run
        // exactly as with EveryStep, and the nodes get the very pose they would have had; for
        // figures whose posed nodes nothing but drawing reads.
        WhenDrawn,
    };

    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
    ~Animator() override;

    UpdateMode updateMode = UpdateMode::Update;
    bool unscaledTime = false;  // step by real time, ignoring the time scale
    float speed = 1;            // negative counts as 0
    Posing posing = Posing::EveryStep;

    // Called after the step in which the current clip reached its end: once for a one-shot
    // clip, at every wrap for a looping one.
    std::vector<std::function<void(const std::string& state)>> onClipEnd;
    // Called after the step that passed a clip event.
    std::vector<std::function<void(const std::string& state, const std::string& event)>> onEvent;

    // Puts the nodes of the previous controller back at rest and starts over in the default
    // state with every parameter at its default.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // also tells whether a trigger is set
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Jumps to a state at once, without a transition or cross-fade.
    void Play(std::string_view state, float normalizedTime = 0);

    bool IsInState(std::string_view state) const;
    // Empty when there is no controller.
    const std::string& CurrentStateName() const;
    // How far the current clip is, from 0 to 1 (within the current loop for looping clips).
    float NormalizedTime() const;
    bool IsInTransition() const { return fadeDuration_ > 0; }

    // Advances by `dt` seconds; Update or LateUpdate call it with the frame time.
    void Step(float dt);
    // Writes the pose of the last step to the nodes if it is not there yet (posed when drawn).
    void Pose();
    // Pose() for every animator whose pose waits to be written; before a frame is drawn.
    static void PoseAll();
    // Puts the nodes back at rest and looks them up again on the next step (after the model
    // under the object was rebuilt).
    void Rebind();

  protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    // A clip end or event passed in this step, to be told to the listeners: by index into the
    // controller's states and the state clip's events.
    struct Pending {
        bool isEnd;
        int state;
        int event;
    };

    int Parameter(std::string_view name, AnimatorParameterType expected, bool triggerAsBool,
                  const char* action) const;
    float ClipLength() const;
    float UnwrappedNormalizedTime() const;
    void Enter(int state, float fadeDuration);
    void AdvanceTime(float dt);
    // Takes the first transition that holds; Step looks only when the last look is stale.
    void TakeTransition();
    bool TryTransition(int index);
    // Notes what the step's pose is made of, then writes it or leaves it due.
    void EndPose();
    // applied_ = the pose noted by the last EndPose.
    void ComputePose();
    // Forgets a pose that waits to be written.
    void DropDuePose();
    // Tells the listeners what the step passed; Step calls it when something is pending.
    void Dispatch();
    void Write(int parameter, int value) {
        if (values_[parameter] == value) return;
        values_[parameter] = value;
        ++valuesVersion_;
    }

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<int> values_;
    unsigned valuesVersion_ = 0;       // changes with every write to values_
    std::vector<bool> timeDependent_;  // by state
    // The last look at the transitions took nothing, in this state with these values.
    bool settled_ = false;
    int settledState_ = -1;
    unsigned settledValues_ = 0;
    int state_ = -1;
    float time_ = 0;        // seconds into the current loop
    int loops_ = 0;         // completed loops of the current state
    bool entered_ = false;  // nothing played yet in this state: events at 0 are due
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    // The last step's pose: its state and time, and its cross-fade weight from snapshot_
    // (below 0: none). Whether applied_ holds it yet, and whether the nodes do.
    int poseState_ = -1;
    float poseTime_ = 0;
    float poseBlend_ = -1;
    bool poseComputed_ = false;
    bool poseDue_ = false;
    // The animators whose pose is due, linked through themselves (nothing to allocate).
    Animator* prevDue_ = nullptr;
    Animator* nextDue_ = nullptr;
    static Animator* firstDue_;
    AnimatorBinding binding_;
    std::vector<NodePose> snapshot_, sampled_, applied_, clipPoses_;
    std::vector<Pending> pending_, dispatching_;
    mutable std::vector<std::string> reported_;  // bad parameter names already reported
};

}  // namespace engine
