/*
 * Steps two identical figures side by side, one writing its pose to the nodes at each step and one
 * only when drawn, and requires that a viewer could not tell them apart. Step advances states,
 * fades and events for both; for the drawn figure the nodes wait until Pose, or the static
 * PoseAll, writes them. Poses are therefore compared after a draw, or after a disable or rebind,
 * while state, time and events are compared after every step. The last two tests look at the
 * waiting pose itself: when it is written, and what becomes of it if the figure or its controller
 * goes first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/BuiltinClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

// Walking, sitting and idling chosen by an integer with cross-fades, and a one-shot wave with
// an event, entered by a trigger and left at its end: every way a pose is made.
std::shared_ptr<AnimatorController> Figures() {
    auto c = std::make_shared<AnimatorController>();
    c->AddInteger("pose");
    c->AddTrigger("wave");
    auto walk = BuiltinClips::Walk({}, 0.5f);
    walk->AddEvent(0.25f, "step");
    c->AddState("Walk", walk);
    c->AddState("Sit", BuiltinClips::Sit({}, 0.3f));
    c->AddState("Idle", BuiltinClips::Idle({}, 1.2f));
    auto wave = BuiltinClips::BoxOpen({"Body", "Body/LeftArm"}, 0.4f);
    wave->AddEvent(0.5f, "half");
    c->AddState("Wave", wave);
    // A pose of 3 matches none of the three integer conditions. The script sets it before
    // triggering a wave, so that no integer condition holds that could call the figure out of Wave
    // early.
    c->AddAnyStateTransition("Walk").Equals("pose", 0).Duration(0.1f);
    c->AddAnyStateTransition("Sit").Equals("pose", 1).Duration(0.25f);
    c->AddAnyStateTransition("Idle").Equals("pose", 2);
    c->AddAnyStateTransition("Wave").If("wave").Duration(0.05f);
    c->AddTransition("Wave", "Idle").ExitTime(1).Duration(0.1f);
    return c;
}

bool SameBits(const Transform& a, const Transform& b) {
    // Stricter than ==: 0 and -0 count as different, so both figures must have gone through the
    // same arithmetic.
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.LocalPosition(), b.LocalPosition()) &&
           same(a.LocalRotation(), b.LocalRotation()) && same(a.LocalScale(), b.LocalScale());
}

// Two figures of the same shape, one posed every step and one posed when drawn, stepped alike.
class AnimatorPosingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Make();
    }

    void Make() {
        every = Figure("Every", Animator::Posing::EveryStep, everyHeard);
        drawn = Figure("Drawn", Animator::Posing::WhenDrawn, drawnHeard);
    }

    // The children exist before the Animator is added, and their names matter: the clips find them
    // by path from the figure's root, such as "Body/LeftArm".
    Animator* Figure(const char* name, Animator::Posing posing, std::vector<std::string>& heard) {
        GameObject* mode = scene.CreateObject(name);
        Transform* body = scene.CreateObject("Body", mode->transform)->transform;
        body->SetLocalPosition({0, 0.5f, 0});
        Transform* arm = scene.CreateObject("LeftArm", body)->transform;
        arm->SetLocalPosition({-0.3f, 0.4f, 0});
        arm->SetLocalEulerAngles({0, 0, 10});
        scene.CreateObject("RightArm", body);
        scene.CreateObject("LeftLeg", mode->transform)->transform->SetLocalScale({1, 2, 1});
        scene.CreateObject("RightLeg", mode->transform);
        auto* a = mode->AddComponent<Animator>(Figures());
        a->posing = posing;
        // Ends and events go into one list, so their order relative to each other is compared too.
        // The list is captured by reference and has to stay the same object while the figure
        // lives.
        a->onClipEnd.push_back([&heard](const std::string& s) { heard.push_back(s + " ends"); });
        a->onEvent.push_back(
            [&heard](const std::string& s, const std::string& e) { heard.push_back(s + ":" + e); });
        return a;
    }

    // Every node of the two figures has the same local pose, to the bit.
    void ExpectSamePoses(const std::string& when) {
        // Children are paired by index, so both figures need the same child order. The ASSERT on
        // the counts keeps GetChild in range, but it leaves only this helper, not the calling
        // test.
        std::vector<std::pair<Transform*, Transform*>> stack{{every->transform, drawn->transform}};
        while (!stack.empty()) {
            auto [a, b] = stack.back();
            stack.pop_back();
            EXPECT_TRUE(SameBits(*a, *b)) << a->Path() << " " << when;
            ASSERT_EQ(a->ChildCount(), b->ChildCount());
            for (int i = 0; i < a->ChildCount(); ++i)
                stack.push_back({a->GetChild(i), b->GetChild(i)});
        }
    }

    Scene scene{"Main"};
    Animator* every = nullptr;
    Animator* drawn = nullptr;
    std::vector<std::string> everyHeard, drawnHeard;
};

TEST_F(AnimatorPosingTest, DrawingLeavesEveryNodeWhereStepsPoseItAndEventsComeAlike) {
    struct Action {
        int step;
        // The kind decides how `value` is read: the integer for Pose, an index into `states` for
        // Play, a number of halves for Speed. The other kinds ignore it.
        enum { Pose, Wave, Play, Disable, Enable, Rebind, Speed } kind;
        int value;
    };
    // Fades begin and end between draws, a jump and a rebind land between a step and a draw,
    // and a disabled figure keeps the pose of its last step.
    const std::vector<Action> script = {
        {5, Action::Pose, 1},    {9, Action::Pose, 0},      {11, Action::Pose, 2},
        {20, Action::Pose, 3},   {21, Action::Wave, 0},     {40, Action::Pose, 1},
        {41, Action::Pose, 0},   {42, Action::Pose, 1},     {60, Action::Play, 2},
        {61, Action::Pose, 0},   {70, Action::Disable, 0},  {74, Action::Enable, 0},
        {80, Action::Rebind, 0}, {81, Action::Pose, 2},     {90, Action::Speed, 3},
        {95, Action::Pose, 3},   {96, Action::Wave, 0},     {97, Action::Wave, 0},
        {130, Action::Pose, 1},  {131, Action::Play, 3},    {150, Action::Speed, 2},
        {160, Action::Pose, 0},  {170, Action::Disable, 0}, {171, Action::Enable, 0},
    };
    const char* states[] = {"Walk", "Sit", "Idle", "Wave"};
    // 1 draws after every step. 1000 is more than the 300 steps, so in that round the loop never
    // calls PoseAll and the first call is the one after it.
    for (int drawEvery : {1, 2, 3, 7, 1000}) {
        SCOPED_TRACE("drawn every " + std::to_string(drawEvery) + " steps");
        for (int step = 0; step < 300; ++step) {
            // Actions land before the step they are numbered with, on both figures, so the two
            // always step from the same inputs.
            for (const Action& act : script) {
                if (act.step != step) continue;
                for (Animator* a : {every, drawn}) {
                    switch (act.kind) {
                        case Action::Pose:
                            a->SetInteger("pose", act.value);
                            break;
                        case Action::Wave:
                            a->SetTrigger("wave");
                            break;
                        case Action::Play:
                            a->Play(states[act.value], 0.3f);
                            break;
                        case Action::Disable:
                            a->SetEnabled(false);
                            break;
                        case Action::Enable:
                            a->SetEnabled(true);
                            break;
                        case Action::Rebind:
                            a->Rebind();
                            break;
                        case Action::Speed:
                            // 3 gives a speed of 1.5, and 2 brings it back to 1.
                            a->speed = static_cast<float>(act.value) * 0.5f;
                            break;
                    }
                }
                // No PoseAll comes first here: disabling or rebinding must itself bring the drawn
                // figure's nodes up to date. With 1000, the disable at step 70 is checked before
                // anything has been drawn.
                if (act.kind == Action::Disable || act.kind == Action::Rebind)
                    ExpectSamePoses("at step " + std::to_string(step));
            }
            every->Step(kFrame);
            drawn->Step(kFrame);
            ASSERT_EQ(every->CurrentStateName(), drawn->CurrentStateName()) << step;
            // Exact equality is meant: both figures add up the same step times, so not even
            // rounding may differ.
            ASSERT_EQ(every->NormalizedTime(), drawn->NormalizedTime()) << step;
            ASSERT_EQ(every->IsInTransition(), drawn->IsInTransition()) << step;
            ASSERT_EQ(everyHeard, drawnHeard) << step;
            // With 7 this draws after steps 6, 13, 20 and so on.
            if (step % drawEvery == drawEvery - 1) {
                Animator::PoseAll();
                ExpectSamePoses("after step " + std::to_string(step));
            }
        }
        Animator::PoseAll();
        ExpectSamePoses("at the end");
        // Two empty lists would also be equal, so this makes sure there was something to compare.
        EXPECT_GT(everyHeard.size(), 10u) << "the script plays events and ends";
        // Each round starts with new figures. RunEndOfFrame completes the removal before the lists
        // are cleared and Make builds the next pair.
        scene.Destroy(every->gameObject);
        scene.Destroy(drawn->gameObject);
        scene.RunEndOfFrame();
        everyHeard.clear();
        drawnHeard.clear();
        Make();
    }
}

TEST_F(AnimatorPosingTest, AStepThatIsNotDrawnLeavesTheNodesAsTheyWere) {
    Transform* arm = drawn->transform->Find("Body/LeftArm");
    const Quaternion rest = arm->LocalRotation();
    // 20 steps are a third of a second, part of the way through the 0.5 s walk.
    for (int i = 0; i < 20; ++i) drawn->Step(kFrame);
    EXPECT_EQ(arm->LocalRotation(), rest) << "nothing drew it";
    drawn->Pose();
    EXPECT_NE(arm->LocalRotation(), rest) << "a walk swings the arm";
    Quaternion posed = arm->LocalRotation();
    // Put back by hand as a marker: if either call below wrote the old pose again, the arm would
    // leave rest.
    arm->SetLocalRotation(rest);
    drawn->Pose();
    Animator::PoseAll();
    EXPECT_EQ(arm->LocalRotation(), rest) << "a pose is written once, not at every draw";
    drawn->Step(kFrame);
    Animator::PoseAll();
    EXPECT_NE(arm->LocalRotation(), posed) << "the next step's pose";
}

TEST_F(AnimatorPosingTest, AFigureRemovedBeforeTheDrawIsLeftOut) {
    drawn->Step(kFrame);
    every->Step(kFrame);
    Transform* arm = every->transform->Find("Body/LeftArm");
    // The drawn figure has stepped but not been drawn, so its arm still has the rest rotation.
    // Both figures are built alike, so it serves as the rest of the other one too.
    const Quaternion rest = drawn->transform->Find("Body/LeftArm")->LocalRotation();
    ASSERT_NE(arm->LocalRotation(), rest);
    scene.Destroy(drawn->gameObject);
    scene.RunEndOfFrame();
    Animator::PoseAll();  // must not reach the destroyed animator
    // The one left behind still poses when drawn after a change of controller.
    every->posing = Animator::Posing::WhenDrawn;
    // This step leaves a walking pose waiting to be drawn. The controller is replaced before the
    // draw, and that old pose must not reach the arm.
    every->Step(kFrame);
    every->SetController(Figures());
    Animator::PoseAll();
    EXPECT_EQ(arm->LocalRotation(), rest) << "a new controller starts over from rest";
}

}  // namespace
