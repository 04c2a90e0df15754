/*
 * Checks the animator's state machine by building small controllers in code, advancing them by
 * hand and looking at the state, the normalized time, the transforms and the callbacks that
 * result. A typical test fills a controller with parameters, states and transitions, hands it to
 * Attach, changes parameters and calls Step with a number of seconds. A changed parameter takes
 * effect in the next Step, and the step that takes a transition leaves the new state at time 0.
 * That is why one kFrame step usually comes first and clip time is counted from there. The last
 * test lets SceneManager frames drive the animators instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/BuiltinClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// A figure like the game's models: "Mode" carries the animator, the parts hang below it.
class AnimatorTest : public ::testing::Test {
  protected:
    // Body and LeftArm get rest transforms that are not zero, so a test can tell "returned to
    // rest" from "reset to identity". restArm has to be read after the Euler angles are set,
    // because later rotations are compared with it.
    void SetUp() override {
        Time::Reset();
        mode = scene.CreateObject("Mode");
        body = scene.CreateObject("Body", mode->transform)->transform;
        body->SetLocalPosition({0, 0.5f, 0});
        arm = scene.CreateObject("LeftArm", body)->transform;
        arm->SetLocalPosition({-0.3f, 0.4f, 0});
        arm->SetLocalEulerAngles({0, 0, 10});
        restArm = arm->LocalRotation();
        scene.CreateObject("RightArm", body);
        scene.CreateObject("LeftLeg", mode->transform);
        scene.CreateObject("RightLeg", mode->transform);
    }

    // The animator goes on "Mode" so that clip paths such as "Body/LeftArm" are found below it.
    // The listeners are added to the animator and not to the controller, so they go on recording
    // after SetController swaps the controller. An event is stored as state and event name joined
    // by a colon, for example "Walk:Step".
    Animator* Attach(std::shared_ptr<AnimatorController> controller) {
        auto* a = mode->AddComponent<Animator>(std::move(controller));
        a->onClipEnd.push_back([this](const std::string& s) { ends.push_back(s); });
        a->onEvent.push_back(
            [this](const std::string& s, const std::string& e) { events.push_back(s + ":" + e); });
        return a;
    }

    // The pointers below are borrowed from this scene: the fixture never deletes them, and they
    // are null until SetUp has run.
    Scene scene{"Main"};
    GameObject* mode = nullptr;
    Transform* body = nullptr;
    Transform* arm = nullptr;
    Quaternion restArm;
    std::vector<std::string> ends;
    std::vector<std::string> events;
};

constexpr float kFrame = 1.f / 60;

TEST_F(AnimatorTest, BoolChoosesBetweenIdleAndWalk) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("walking");
    c->AddState("Idle", BuiltinClips::Idle());
    c->AddState("Walk", BuiltinClips::Walk());
    c->AddTransition("Idle", "Walk").If("walking");
    c->AddTransition("Walk", "Idle").IfNot("walking");
    Animator* a = Attach(c);

    EXPECT_TRUE(a->IsInState("Idle")) << "the first state is the default";
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetBool("walking", true);
    EXPECT_TRUE(a->GetBool("walking"));
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Walk"));
    // The frame that took the transition is not also spent on the new clip, so the time is 0 here
    // and not kFrame divided by the clip's length.
    EXPECT_EQ(a->NormalizedTime(), 0) << "a new state starts at its beginning";
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Walk")) << "a bool holds until it is cleared";
    a->SetBool("walking", false);
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Wave");
    c->AddState("Idle", BuiltinClips::Idle());
    // No nodes and a null sampling function: this clip poses nothing and only supplies a length of
    // 0.5 s for the exit time to count against.
    c->AddState("Wave",
                std::make_shared<Clip>("Wave", 0.5f, false, std::vector<std::string>{}, nullptr));
    c->AddTransition("Idle", "Wave").If("Wave");
    c->AddTransition("Wave", "Idle").ExitTime(1);
    Animator* a = Attach(c);

    a->SetTrigger("Wave");
    EXPECT_TRUE(a->GetBool("Wave"));
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Wave"));
    EXPECT_FALSE(a->GetBool("Wave")) << "taking the transition clears the trigger";
    // Wave was entered at time 0, so this step brings it to 0.48 / 0.5 = 0.96 of its length, short
    // of the exit time of 1. The next 0.02 s completes the 0.5 s.
    a->Step(0.48f);
    EXPECT_TRUE(a->IsInState("Wave")) << "exit time not reached";
    a->Step(0.02f);
    EXPECT_TRUE(a->IsInState("Idle"));
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Idle")) << "a consumed trigger does not fire again";

    // Set and reset with no step in between: the trigger is gone before the state machine looks at
    // it, so Idle stays.
    a->SetTrigger("Wave");
    a->ResetTrigger("Wave");
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Idle"));
}

// The keeper sets its trigger on every physics step, whatever it is already playing.
TEST_F(AnimatorTest, AnyStateTriggerIntoThePlayingStateDoesNotRestartIt) {
    auto c = std::make_shared<AnimatorController>();
    for (const char* t : {"Walk", "Idle"}) c->AddTrigger(t);
    c->AddState("Idle", BuiltinClips::Idle());
    c->AddState("Walk", BuiltinClips::Walk());
    c->AddAnyStateTransition("Walk").If("Walk");
    c->AddAnyStateTransition("Idle").If("Idle");
    Animator* a = Attach(c);

    a->SetTrigger("Walk");
    a->Step(kFrame);
    ASSERT_TRUE(a->IsInState("Walk"));
    // The first step entered Walk at time 0, and these ten each add 1/60 s. Over a 0.6 s clip that
    // makes about 0.278. If the trigger restarted the state, the time would be 0 after the loop.
    for (int i = 0; i < 10; ++i) {
        a->SetTrigger("Walk");
        a->Step(kFrame);
    }
    EXPECT_TRUE(a->IsInState("Walk"));
    EXPECT_NEAR(a->NormalizedTime(), 10 * kFrame / 0.6f, 1e-4f) << "kept playing, no restart";
    EXPECT_FALSE(a->GetBool("Walk")) << "consumed even without a move";

    a->SetTrigger("Idle");
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Idle"));
    // This second step is the real check. A Walk trigger left set by the loop above would win
    // here, once Idle is the playing state.
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Idle")) << "no stale Walk trigger pulls it back";

    // Allowed to restart: the same trigger starts the state over.
    auto again = std::make_shared<AnimatorController>();
    again->AddTrigger("Walk");
    again->AddState("Walk", BuiltinClips::Walk());
    again->AddAnyStateTransition("Walk").If("Walk").CanTransitionToSelf();
    // The new controller starts in its own first state, Walk, without a trigger. The 0.3 s step
    // moves the clip away from its beginning, so the 0 expected below can only come from a
    // restart.
    a->SetController(again);
    a->Step(0.3f);
    a->SetTrigger("Walk");
    a->Step(kFrame);
    EXPECT_EQ(a->NormalizedTime(), 0);
}

TEST_F(AnimatorTest, IntegerSelectsTheState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddInteger("animation");
    c->AddState("Stand", BuiltinClips::Idle());
    c->AddState("Walk", BuiltinClips::Walk());
    c->AddState("Sit", BuiltinClips::Sit());
    c->AddState("Carried", BuiltinClips::Lie());
    c->AddAnyStateTransition("Walk").Equals("animation", 18);
    c->AddAnyStateTransition("Sit").Equals("animation", 10);
    c->AddAnyStateTransition("Carried").Equals("animation", 21);
    // Two any-state transitions lead to Stand, one for 1 and one for 19. Separate transitions act
    // as alternatives, so either value is enough.
    c->AddAnyStateTransition("Stand").Equals("animation", 1);
    c->AddAnyStateTransition("Stand").Equals("animation", 19);
    Animator* a = Attach(c);

    struct Case {
        int value;
        const char* state;
    };
    // 7 has no transition: the state before it stays.
    for (Case k : {Case{18, "Walk"}, Case{10, "Sit"}, Case{7, "Sit"}, Case{21, "Carried"},
                   Case{1, "Stand"}, Case{18, "Walk"}, Case{19, "Stand"}}) {
        // An integer is not consumed as a trigger is: it keeps its value after the step, even a
        // value such as 7 that matches no transition.
        a->SetInteger("animation", k.value);
        a->Step(kFrame);
        EXPECT_EQ(a->CurrentStateName(), k.state) << "animation = " << k.value;
        EXPECT_EQ(a->GetInteger("animation"), k.value);
    }
}

TEST_F(AnimatorTest, ComparisonsTestIntegers) {
    // The last number is the threshold, and Holds takes the value to test. Greater and Less are
    // both strict, so 5 against 5 fails each of them. The -5 case makes sure that NotEqual looks
    // at the sign and not just at the magnitude.
    AnimatorCondition c{0, AnimatorCondition::Mode::Greater, 5};
    EXPECT_FALSE(c.Holds(5));
    EXPECT_TRUE(c.Holds(6));
    c.mode = AnimatorCondition::Mode::Less;
    EXPECT_TRUE(c.Holds(4));
    EXPECT_FALSE(c.Holds(5));
    c.mode = AnimatorCondition::Mode::NotEqual;
    EXPECT_FALSE(c.Holds(5));
    EXPECT_TRUE(c.Holds(-5));
}

// The blind box: "Open" true plays the opening once, false closes the box again.
class BoxTest : public AnimatorTest {
  protected:
    // The base SetUp must run first, since it creates "Mode", the parent of the lid. The lid
    // exists before Attach, so the clip's "Lid" path has a node to move. Its rotation is left at
    // identity, which is therefore its rest.
    void SetUp() override {
        AnimatorTest::SetUp();
        lid = scene.CreateObject("Lid", mode->transform)->transform;
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("Open");
        c->AddState("Closed", BuiltinClips::Rest());
        c->AddState("Opening", BuiltinClips::BoxOpen({"Body", "Lid"}, 1.f));
        c->AddTransition("Closed", "Opening").If("Open");
        // This condition also holds while Closed is already playing. As the transition does not
        // ask for CanTransitionToSelf, the box just stays closed.
        c->AddAnyStateTransition("Closed").IfNot("Open");
        box = Attach(c);
    }
    Transform* lid = nullptr;
    Animator* box = nullptr;
};

TEST_F(BoxTest, OpeningFiresItsEndOnceAtTheEnd) {
    box->SetBool("Open", true);
    box->Step(kFrame);
    ASSERT_TRUE(box->IsInState("Opening"));
    box->Step(0.5f);
    box->Step(0.49f);
    EXPECT_TRUE(ends.empty()) << "0.99 s into a 1 s clip";
    // 0.99 + 0.02 passes the clip's 1 s. The end fires in this step, and the normalized time stops
    // at 1 instead of reading 1.01, because the clip does not loop.
    box->Step(0.02f);
    EXPECT_EQ(ends, std::vector<std::string>{"Opening"});
    EXPECT_EQ(box->NormalizedTime(), 1);
    for (int i = 0; i < 30; ++i) box->Step(kFrame);
    EXPECT_EQ(ends.size(), 1u) << "a one-shot clip holds its last pose without firing again";
    EXPECT_GT(Quaternion::Angle(lid->LocalRotation(), Quaternion::Identity()), 90);

    // Closing and opening again plays the whole opening again.
    box->SetBool("Open", false);
    box->Step(kFrame);
    EXPECT_TRUE(box->IsInState("Closed"));
    EXPECT_EQ(lid->LocalRotation(), Quaternion::Identity()) << "the lid is back at rest";
    box->SetBool("Open", true);
    box->Step(kFrame);
    // One step of the clip's full length is enough: Opening was entered afresh at time 0, so it
    // reaches its end and adds the second entry.
    box->Step(1.f);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(BoxTest, AnEndListenerMayCloseTheBox) {
    // Runs after the recording listener from Attach and changes a parameter while Step is still
    // calling listeners. The box is expected to be closed after the following step. The 2 s step
    // runs well past the 1 s clip, yet the end is recorded once.
    box->onClipEnd.push_back([this](const std::string&) { box->SetBool("Open", false); });
    box->SetBool("Open", true);
    box->Step(kFrame);
    box->Step(2.f);
    EXPECT_EQ(ends.size(), 1u);
    box->Step(kFrame);
    EXPECT_TRUE(box->IsInState("Closed"));
}

TEST_F(AnimatorTest, LoopingClipWrapsWithTheOvershoot) {
    auto c = std::make_shared<AnimatorController>();
    auto walk = BuiltinClips::Walk({}, 0.6f);
    // Event times are fractions of the length: 0.5 of 0.6 s puts "Step" at 0.3 s. The steps below
    // land at 0.29 s, just before it, and at 0.31 s, just after it.
    walk->AddEvent(0.5f, "Step");
    c->AddState("Walk", walk);
    Animator* a = Attach(c);

    a->Step(0.29f);
    EXPECT_TRUE(events.empty()) << "just before the event";
    a->Step(0.02f);
    EXPECT_EQ(events, std::vector<std::string>{"Walk:Step"});
    a->Step(0.2f);
    EXPECT_TRUE(ends.empty());
    a->Step(0.19f);  // 0.7 s in all: 0.1 s into the second loop
    EXPECT_EQ(ends, std::vector<std::string>{"Walk"}) << "the end fires at every wrap";
    EXPECT_NEAR(a->NormalizedTime(), 0.1f / 0.6f, 1e-4f);
    // From 0.1 s in the second loop to 0.31 s, which passes the event at 0.3 s again.
    a->Step(0.21f);
    EXPECT_EQ(events.size(), 2u) << "the event fires again in the next loop";

    // A step across several loops fires each event and the end once.
    events.clear();
    ends.clear();
    // Ten whole loops of 0.6 s in a single step. Callbacks are not repeated for the loops skipped,
    // so a long frame cannot set off a burst of them.
    a->Step(6.f);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(AnimatorTest, ALoopEndsAtItsLengthAndNotAHairBefore) {
    Animator* a = Attach(nullptr);
    // Lengths such as 0.2 and 1/3 have no exact float value, so a rounded division could reach 1
    // too early or too late. The test asks for the exact boundary at each length.
    for (float length : {0.2f, 1.f / 3, 0.5f, 0.6f, 0.7f, 1.f, 2.4f, 3.f, 7.3f}) {
        SCOPED_TRACE(length);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle", BuiltinClips::Idle({}, length));
        a->SetController(c);
        ends.clear();
        // nextafter gives the largest float below the length, the closest a step can come without
        // reaching the end.
        a->Step(std::nextafter(length, 0.f));
        EXPECT_TRUE(ends.empty()) << "one float short of the end";
        EXPECT_LT(a->NormalizedTime(), 1);
        // Play on the state already playing starts it over at 0. Without that, the step of a full
        // length would be added to the time already run and would not land exactly on the wrap.
        a->Play("Idle");
        a->Step(length);
        EXPECT_EQ(ends.size(), 1u) << "exactly at the end";
        EXPECT_EQ(a->NormalizedTime(), 0) << "the next loop starts";
    }
}

TEST_F(AnimatorTest, ExitTimeCountsLoops) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", BuiltinClips::Walk({}, 0.5f));
    c->AddState("Idle", BuiltinClips::Idle());
    // The exit time is measured in loops since the state was entered, not in the wrapped time,
    // which stays below 1 and could never reach 2.5. With a 0.5 s clip it falls at 1.25 s, between
    // the two steps below.
    c->AddTransition("Walk", "Idle").ExitTime(2.5f);
    Animator* a = Attach(c);
    a->Step(1.2f);
    EXPECT_TRUE(a->IsInState("Walk")) << "2.4 loops";
    a->Step(0.1f);
    EXPECT_TRUE(a->IsInState("Idle")) << "2.6 loops";
}

// A state machine left alone for a while still answers the next change of a parameter, a
// trigger and an exit time.
TEST_F(AnimatorTest, AQuietSpellMissesNoLaterChange) {
    auto c = std::make_shared<AnimatorController>();
    c->AddInteger("pose");
    c->AddTrigger("wave");
    c->AddState("Idle", BuiltinClips::Idle());
    c->AddState("Walk", BuiltinClips::Walk({}, 0.5f));
    c->AddState("Sit", BuiltinClips::Idle());
    c->AddState("Wave", BuiltinClips::Idle());
    c->AddTransition("Idle", "Walk").Equals("pose", 1);
    // No condition, only time: two loops of 0.5 s put the exit at 1 s after Walk is entered. It
    // must be noticed although no parameter changes meanwhile.
    c->AddTransition("Walk", "Sit").ExitTime(2);
    c->AddAnyStateTransition("Wave").If("wave");
    Animator* a = Attach(c);
    for (int i = 0; i < 30; ++i) a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Idle"));
    // A change that matches no transition must not use up the machine's attention: the change to 1
    // that follows still has to be seen.
    a->SetInteger("pose", 2);
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Idle")) << "2 leads nowhere";
    a->SetInteger("pose", 1);
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Walk"));
    for (int i = 0; i < 50; ++i) a->Step(kFrame);  // 0.83 s: under two loops of 0.5 s
    EXPECT_TRUE(a->IsInState("Walk"));
    for (int i = 0; i < 12; ++i) a->Step(kFrame);  // past 1 s, with no parameter touched
    EXPECT_TRUE(a->IsInState("Sit"));
    for (int i = 0; i < 30; ++i) a->Step(kFrame);
    a->SetTrigger("wave");
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Wave"));
    EXPECT_FALSE(a->GetBool("wave")) << "the trigger was used";
}

TEST_F(AnimatorTest, APoseMovesTheNodeAndLeavingReturnsItToRest) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("walking");
    c->AddState("Rest", BuiltinClips::Rest());
    c->AddState("Walk", BuiltinClips::Walk({}, 0.6f));
    c->AddTransition("Rest", "Walk").If("walking");
    c->AddTransition("Walk", "Rest").IfNot("walking");
    Animator* a = Attach(c);
    Vector3 restBody = body->LocalPosition();

    a->SetBool("walking", true);
    a->Step(kFrame);
    a->Step(0.15f);  // a quarter stride: highest bob, widest swing
    EXPECT_NEAR(mode->transform->LocalPosition().y, 0.08f, 1e-3f);
    // The angle is measured from the arm's own rest of 10 degrees about z, not from identity, so
    // the clip's swing has to be applied on top of the rest rotation.
    EXPECT_NEAR(Quaternion::Angle(arm->LocalRotation(), restArm), 24, 0.1f);
    EXPECT_EQ(body->LocalPosition(), restBody) << "the body sways but does not move";

    a->SetBool("walking", false);
    // The step that leaves Walk must also undo it at once: the root drops from 0.08 back to zero
    // and the arm returns to its tilted rest, with no further step needed.
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInState("Rest"));
    EXPECT_EQ(mode->transform->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(arm->LocalRotation(), restArm);
    EXPECT_EQ(body->LocalPosition(), restBody);
}

TEST_F(AnimatorTest, ACrossFadeBlendsFromThePoseItLeft) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("sitting");
    c->AddState("Rest", BuiltinClips::Rest());
    c->AddState("Sit", BuiltinClips::Sit({}, 0.3f));
    c->AddTransition("Rest", "Sit").If("sitting").Duration(0.2f);
    Animator* a = Attach(c);
    // Rest plays for a frame first, so there is an old pose to fade from.
    a->Step(kFrame);

    a->SetBool("sitting", true);
    a->Step(kFrame);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_NEAR(mode->transform->LocalPosition().y, 0, 1e-5f) << "the fade starts at the old pose";
    // Half of the 0.2 s fade gives half of the 0.3 drop, so y is -0.15. The next 0.11 s brings the
    // fade to 0.21 s, past its end, and the full sitting pose remains.
    a->Step(0.1f);
    EXPECT_NEAR(mode->transform->LocalPosition().y, -0.15f, 1e-4f) << "halfway down";
    a->Step(0.11f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_NEAR(mode->transform->LocalPosition().y, -0.3f, 1e-5f);
}

TEST_F(AnimatorTest, BadNamesAreReportedOnceAndIgnored) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("walking");
    c->AddTrigger("Walk");
    // Has to be in place before the faulty names are used below, because it collects the messages
    // the test reads. The text is taken only after the last misuse.
    engine::LogCapture log;
    c->AddState("Walk", BuiltinClips::Walk({.leftArm = "Body/NoSuchArm"}));
    c->AddTransition("Walk", "Nowhere");
    c->AddAnyStateTransition("Walk").If("walkng");
    Animator* a = Attach(c);
    a->SetBool("runing", true);
    a->SetBool("runing", true);
    // "walking" exists, but as a bool. The write is refused with a message about the type, and the
    // bool still reads false further down.
    a->SetInteger("walking", 3);
    EXPECT_EQ(a->GetInteger("missing"), 0);
    a->Step(0.15f);
    a->Play("Swim");
    a->Play("Swim");
    std::string err = log.Text();

    EXPECT_NE(err.find("\"Nowhere\""), std::string::npos);
    EXPECT_NE(err.find("\"walkng\""), std::string::npos);
    EXPECT_NE(err.find("\"Body/NoSuchArm\""), std::string::npos);
    EXPECT_EQ(log.Count("\"Swim\""), 1) << "one message per state: " << err;
    // The first and the last place where the name occurs are the same, so the second SetBool did
    // not log it again.
    EXPECT_EQ(err.find("runing"), err.rfind("runing")) << "one message per name";
    EXPECT_NE(err.find("wrong parameter type"), std::string::npos);
    EXPECT_FALSE(a->GetBool("walking"));
    EXPECT_TRUE(a->IsInState("Walk"));
    EXPECT_GT(mode->transform->LocalPosition().y, 0) << "the parts that exist still move";
}

TEST_F(AnimatorTest, ThePlayJumpsWithoutATransition) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", BuiltinClips::Idle());
    c->AddState("Walk", BuiltinClips::Walk({}, 0.6f));
    Animator* a = Attach(c);
    // Play takes effect without a Step. The start time is in loops, and on a looping clip 1.25
    // wraps to 0.25.
    a->Play("Walk", 1.25f);
    EXPECT_TRUE(a->IsInState("Walk"));
    EXPECT_NEAR(a->NormalizedTime(), 0.25f, 1e-5f);
}

TEST(AnimatorInScene, StepsWithTheGameClockInUpdateOrLateUpdate) {
    Time::Reset();
    SceneManager manager;
    Animator* early = nullptr;
    Animator* late = nullptr;
    // The callback hands out the two animators through captured references, so they can be used
    // only once the scene has been loaded. Both share one controller and still end at different
    // times: playback time and speed belong to the animator.
    manager.RegisterScene("Main", [&](Scene& s) {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Walk", BuiltinClips::Rest("Walk", 2.f));
        early = s.CreateObject("a")->AddComponent<Animator>(c);
        late = s.CreateObject("b")->AddComponent<Animator>(c);
        late->updateMode = Animator::UpdateMode::LateUpdate;
        late->speed = 0.5f;
    });
    manager.LoadScene("Main");
    for (int i = 0; i < 30; ++i) manager.Frame(1.f / 60);
    // 30 frames of 1/60 s make 0.5 s, a quarter of the 2 s clip. At half speed the other animator
    // covers an eighth.
    EXPECT_NEAR(early->NormalizedTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(late->NormalizedTime(), 0.125f, 1e-4f);

    Time::timeScale = 0;
    manager.Frame(1.f / 60);
    EXPECT_NEAR(early->NormalizedTime(), 0.25f, 1e-4f) << "a stopped clock stops the clip";
    // timeScale is static and outlives this test, so a stopped clock left behind would reach tests
    // that run later in the same process.
    Time::Reset();
}

}  // namespace
