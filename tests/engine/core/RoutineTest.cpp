/*
 * Drives coroutine routines through whole frames of a small scene and checks when each kind of
 * wait lets them go on. Components append to a log or count steps as their routines advance, and
 * the tests step the SceneManager frame by frame and look at that trace. Stopping, deactivation
 * and steady-state allocation are covered too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

class Stepper : public Component {
  public:
    std::vector<std::string> log;
    bool childDone = false;

    // StartRoutine runs this up to the first wait at once, so "begin" is logged before a frame has
    // passed. Awaiting Child holds back the rest until Child has ended.
    Routine Steps() {
        log.push_back("begin");
        co_await WaitForSeconds{0.5f};
        log.push_back("half");
        co_await NextFrame{};
        log.push_back("next");
        co_await Child();
        log.push_back("after-child");
        co_await WaitForSecondsRealtime{1.f};
        log.push_back("real");
    }
    Routine Child() {
        co_await WaitForSeconds{0.1f};
        childDone = true;
    }
    Routine EndOfFrameOnce() {
        co_await EndOfFrame{};
        log.push_back("eof");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Time is static and some tests leave timeScale at 0, so it is reset before the scene
        // loads.
        Time::Reset();
        manager.RegisterScene("Main",
                              [](Scene& s) { s.CreateObject("o")->AddComponent<Stepper>(); });
        manager.LoadScene("Main");
        stepper = manager.ActiveScene()->Find("o")->GetComponent<Stepper>();
    }
    void Run(float seconds) {
        // The cast cuts off the fraction, so a half is added to round: 0.45 s gives 27.5 and so 27
        // frames.
        int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) manager.Frame(1.f / 60);
    }
    SceneManager manager;
    Stepper* stepper = nullptr;
};

TEST_F(RoutineTest, WaitsOnBothSidesOfTheThreshold) {
    stepper->StartRoutine(stepper->Steps());
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"begin"}));
    Run(0.45f);
    EXPECT_EQ(stepper->log.size(), 1u);
    while (stepper->log.size() == 1) manager.Frame(1.f / 60);
    EXPECT_EQ(stepper->log.back(), "half");
    EXPECT_GE(Time::time, 0.5f);
    // The wait must end in the first frame that reaches 0.5 s, so the overshoot stays under one
    // frame.
    EXPECT_LT(Time::time, 0.5f + 1.f / 60);
    manager.Frame(1.f / 60);
    EXPECT_EQ(stepper->log.back(), "next");
    Run(0.2f);
    EXPECT_TRUE(stepper->childDone);
    EXPECT_EQ(stepper->log.back(), "after-child");
}

TEST_F(RoutineTest, RealTimeWaitsIgnoreTimeScaleZero) {
    stepper->StartRoutine(stepper->Steps());
    // After 60 frames the game-time waits are over (at about 0.62 s) and the one-second real wait
    // is pending. Another 66 frames carry it past its end while game time stands still.
    Run(1.f);
    ASSERT_EQ(stepper->log.back(), "after-child");
    Time::timeScale = 0;
    Run(1.1f);
    EXPECT_EQ(stepper->log.back(), "real");
}

TEST_F(RoutineTest, GameTimeWaitsStallUnderTimeScaleZero) {
    stepper->StartRoutine(stepper->Steps());
    Time::timeScale = 0;
    Run(2.f);
    EXPECT_EQ(stepper->log.size(), 1u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    auto id = stepper->StartRoutine(stepper->Steps());
    EXPECT_TRUE(manager.ActiveScene()->Routines().IsRunning(id));
    stepper->gameObject->SetActive(false);
    EXPECT_FALSE(manager.ActiveScene()->Routines().IsRunning(id));
    stepper->gameObject->SetActive(true);
    Run(2.f);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"begin"}));
    // An inactive object cannot start one.
    stepper->gameObject->SetActive(false);
    // Id 0 means that no routine was started.
    EXPECT_EQ(stepper->StartRoutine(stepper->Steps()), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    stepper->StartRoutine(stepper->EndOfFrameOnce());
    EXPECT_TRUE(stepper->log.empty());
    manager.Frame(1.f / 60);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"eof"}));
}

}  // namespace

namespace {

// Counts its routines' steps without allocating anything itself.
class Ticker : public Component {
  public:
    int steps = 0;
    Routine Tick() {
        ++steps;
        co_await WaitForSeconds{0.05f};
        co_await Nested();
        ++steps;
    }
    Routine Nested() {
        co_await NextFrame{};
        ++steps;
    }
};

TEST_F(RoutineTest, StartingAndEndingRoutinesAllocatesNothingOnceWarm) {
    Ticker* ticker = manager.ActiveScene()->Find("o")->AddComponent<Ticker>();
    auto round = [&] {
        for (int i = 0; i < 5; ++i) ticker->StartRoutine(ticker->Tick());
        RoutineScheduler::Id stopped = ticker->StartRoutine(ticker->Tick());
        ticker->StopRoutine(stopped);  // ended half way, nested frame and all
        Run(0.2f);
    };
    round();
    round();
    testsupport::AllocationScope steady;
    for (int i = 0; i < 4; ++i) round();
    EXPECT_EQ(steady.Allocations(), 0u);
    // A full run counts 3 steps, one of them in Nested; the stopped one counts only the step
    // before its first wait. That makes 16 a round, and 96 over two warm-up and four measured
    // rounds.
    EXPECT_EQ(ticker->steps, 6 * (5 * 3 + 1));
}

}  // namespace
