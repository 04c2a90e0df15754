/*
 * Checks what a single tween writes to its target at chosen times, and which callbacks it fires,
 * across delays, loops, eases, clocks, restarts, jumps, kills and linked lifetimes. Each test
 * creates a tween through the manager, shapes it with chained setters, advances time by calling
 * Update, and compares the target with a value worked out by hand. Creating a tween moves nothing;
 * the target changes on an update or through calls such as Restart, Goto and Kill(true). A
 * finished tween is removed by default, so tests that use one after completion turn auto-kill off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenManager.h"

using engine::Ease;
using engine::LoopType;
using engine::Quaternion;
using engine::Tween;
using engine::TweenManager;
using engine::UpdateType;
using engine::Vector3;

namespace {

// A float target with a tween manager; time is stepped by hand in binary-exact steps.
class TweenTest : public testing::Test {
  protected:
    // Names no ease, so the library default applies unless the test sets one. Tests that expect a
    // plain fraction of the range must ask for Ease::Linear.
    Tween ToValue(float end, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    void Step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) tweens.Update(dt, dt);
    }

    TweenManager tweens;
    float value = 0.f;
    // Raised only by the callbacks a test attaches; a counter stays 0 if its callback was never
    // set.
    int completions = 0;
    int steps = 0;
    int updates = 0;
};

TEST_F(TweenTest, PlaysToTheEndValueAndCompletesOnce) {
    Tween t = ToValue(10.f, 1.f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(t.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_EQ(completions, 0);
    // Total time is now 1.25 s for a 1 s tween. The surplus must not carry the value past 10.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 10.f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());  // auto-killed
    Step(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, NoEaseNamedMeansTheLibraryDefault) {
    ToValue(10.f, 1.f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);  // out-quad at half time
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstStep) {
    ToValue(4.f, 0.f).OnComplete([this] { ++completions; });
    EXPECT_EQ(value, 0.f);  // nothing happens before the first Update
    // Even an update with no time in it is enough to finish a tween of zero length.
    Step(0.f);
    EXPECT_FLOAT_EQ(value, 4.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, BadDurationIsReportedAndTreatedAsZero) {
    engine::LogCapture log;
    // The negative duration is logged once, at creation, and the tween then behaves like the
    // zero-length one above.
    ToValue(4.f, -1.f);
    EXPECT_EQ(log.Count("duration"), 1) << log.Text();
    Step(0.f);
    EXPECT_FLOAT_EQ(value, 4.f);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    ToValue(10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_EQ(value, 0.f);
    value = 4.f;  // changed by someone else during the delay
    Step(0.125f);
    EXPECT_EQ(value, 4.f);  // still waiting: untouched
    Step(0.125f);           // delay over: start read as 4
    EXPECT_FLOAT_EQ(value, 4.f);
    // The end is absolute, so half the way from 4 to 10 gives 4 + 6 * 0.5 = 7.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 7.f);
}

TEST_F(TweenTest, TimeLeftOverFromTheDelayMovesTheValue) {
    ToValue(10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    // 0.5 s goes to the delay and the remaining 0.25 s is played in the same update, giving 2.5.
    // Dropping the remainder would make every delayed tween late by part of a frame.
    Step(0.75f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, RestartAfterCompletionRewindsIncludingTheDelay) {
    Tween t = ToValue(10.f, 1.f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f)
                  .SetAutoKill(false)
                  .OnComplete([this] { ++completions; });
    // 1.5 s covers the 0.5 s delay and the 1 s run exactly. Auto-kill is off, so the finished
    // tween can still be queried and restarted.
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(value, 10.f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // kept
    EXPECT_FALSE(t.IsPlaying());

    value = 3.f;
    t.Restart();
    EXPECT_FLOAT_EQ(value, 0.f);  // rewound to the start captured at first play
    EXPECT_TRUE(t.IsPlaying());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.f);  // in the delay again
    // The first 0.25 s uses up the rest of the delay and the other 0.5 s is played, so the value
    // is halfway at 5.
    Step(0.75f);
    EXPECT_FLOAT_EQ(value, 5.f);
    Step(0.5f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RestartWithoutDelaySkipsIt) {
    Tween t = ToValue(10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false);
    Step(2.f);
    // Passing false leaves the delay out. With it, the following 0.25 s would be spent waiting and
    // the value would still be 0.
    t.Restart(false);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, CreatedPausedTakesItsStartWhenFirstRestarted) {
    // Paused before any update, so no start value has been read yet. The value set to 0.5 below
    // becomes the start, and half the duration later the result is 0.5 + 0.5 * 0.5 = 0.75.
    Tween t = ToValue(1.f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false).Pause();
    Step(0.25f, 4);
    EXPECT_EQ(value, 0.f);
    value = 0.5f;
    t.Restart();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween t = ToValue(10.f, 1.f).SetEase(Ease::Linear);
    Step(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 5.f);
    // Paused time is not counted: 0.25 s before the pause and 0.25 s after it.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST_F(TweenTest, GotoJumpsWithoutCallbacksAndPauses) {
    Tween t =
        ToValue(10.f, 1.f).SetEase(Ease::Linear).SetLoops(2).OnStepComplete([this] { ++steps; });
    // 1.5 s lies halfway through the second loop, hence value 5 and one completed loop. The jump
    // crosses a loop end, yet OnStepComplete stays quiet.
    t.Goto(1.5f);
    EXPECT_FLOAT_EQ(value, 5.f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(t.IsPlaying());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 5.f);
    // The second argument keeps the tween playing after the jump, so the next step reaches 1.75 s
    // and 7.5.
    t.Goto(1.5f, true);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 7.5f);
}

// One row of the loop table: after `time` seconds, a linear 0 to 10 tween with three one-second
// loops of this type must read `expected`.
struct LoopCase {
    LoopType type;
    float time;
    float expected;
};

class TweenLoops : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtTime) {
    const LoopCase& c = GetParam();
    Tween t = ToValue(10.f, 1.f).SetEase(Ease::Linear).SetLoops(3, c.type);
    t.OnStepComplete([this] { ++steps; }).OnComplete([this] { ++completions; });
    // Every time in the table is a multiple of 0.25, which floats hold exactly, so the loop takes
    // exactly time / 0.25 steps; 2.25 s takes nine.
    for (float time = 0.f; time < c.time; time += 0.25f) Step(0.25f);
    EXPECT_FLOAT_EQ(value, c.expected);
    // The last loop counts as a step too, so at 3 s there are three step callbacks as well as the
    // single completion.
    int loopsDone = c.time >= 3.f ? 3 : static_cast<int>(c.time);
    EXPECT_EQ(steps, loopsDone);
    EXPECT_EQ(completions, c.time >= 3.f ? 1 : 0);
}

// Yoyo runs every second loop backwards: 1.25 s is a quarter of the way back, 7.5, and an odd loop
// count finishes at 10. Incremental starts each loop where the previous one ended, so 1.5 s gives
// 10 + 5 = 15.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoops,
    testing::Values(LoopCase{LoopType::Restart, 0.5f, 5.f}, LoopCase{LoopType::Restart, 1.5f, 5.f},
                    LoopCase{LoopType::Restart, 2.25f, 2.5f},
                    LoopCase{LoopType::Restart, 3.f, 10.f}, LoopCase{LoopType::Yoyo, 0.5f, 5.f},
                    LoopCase{LoopType::Yoyo, 1.25f, 7.5f}, LoopCase{LoopType::Yoyo, 1.75f, 2.5f},
                    LoopCase{LoopType::Yoyo, 2.25f, 2.5f}, LoopCase{LoopType::Yoyo, 3.f, 10.f},
                    LoopCase{LoopType::Incremental, 0.5f, 5.f},
                    LoopCase{LoopType::Incremental, 1.5f, 15.f},
                    LoopCase{LoopType::Incremental, 2.5f, 25.f},
                    LoopCase{LoopType::Incremental, 3.f, 30.f}));

TEST_F(TweenTest, YoyoPlaysTheEaseBackwards) {
    // Out-quad forwards, so the way back starts slowly from the end value.
    ToValue(10.f, 1.f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    // A quarter of the way back means the ease is read at 0.75: 1 - 0.25 * 0.25 = 0.9375. Easing
    // the return as a new out-quad run would give 5.625 instead.
    Step(1.25f);
    EXPECT_FLOAT_EQ(value, 9.375f);  // out-quad at 0.75
}

TEST_F(TweenTest, LoopsCarryTheOvershootInsteadOfDrifting) {
    // 0.6 s loops stepped in 0.25 s frames: loop ends at 0.6, 1.2, 1.8 s, not at frame starts.
    Tween t =
        ToValue(1.f, 0.6f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([this] { ++steps; });
    Step(0.25f, 7);  // 1.75 s
    EXPECT_EQ(steps, 2);
    // Had each loop restarted at a frame boundary, the ends would fall at 0.75, 1.5 and 2.25 s,
    // and only two would have passed by now.
    Step(0.25f);  // 2.0 s
    EXPECT_EQ(steps, 3);
    // Passing false asks for the time within the current loop: 2.0 - 1.8 = 0.2 s. The comparison
    // allows a small error because 0.6 has no exact float form.
    EXPECT_NEAR(t.Elapsed(false), 0.2f, 1e-5f);
    EXPECT_NEAR(value, 0.2f / 0.6f, 1e-5f);
}

TEST_F(TweenTest, OneLongFrameRunsEveryLoopItCrosses) {
    ToValue(1.f, 0.6f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([this] { ++steps; });
    // This single step passes the loop ends at 0.6 and 1.2 s, so the callback fires twice in one
    // update and 0.1 s is left for the third loop.
    Step(1.3f);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(value, 0.1f / 0.6f, 1e-5f);
}

TEST_F(TweenTest, SixtyFramesASecondLoopOnTime) {
    ToValue(1.f, 0.7f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([this] { ++steps; });
    Step(1.f / 60.f, 600);  // 10 s: 14 loops of 0.7 s end by 9.8 s
    EXPECT_EQ(steps, 14);
    // The tolerance is wider than in the tests above because rounding builds up over 600 additions
    // of 1/60.
    EXPECT_NEAR(value, 0.2f / 0.7f, 1e-3f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheGameClockIsStopped) {
    float real = 0.f;
    Tween unscaled = tweens.To([&] { return real; }, [&](float v) { real = v; }, 1.f, 0.5f)
                         .SetEase(Ease::Linear)
                         .SetUpdate(UpdateType::Unscaled);
    Tween scaled = ToValue(1.f, 0.5f).SetEase(Ease::Linear);
    // Update takes the scaled time first and the unscaled time second. A stopped game clock passes
    // 0 first, so only the unscaled tween moves.
    tweens.Update(0.f, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_EQ(value, 0.f);
    tweens.Update(0.f, 0.25f);
    EXPECT_FLOAT_EQ(real, 1.f);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_TRUE(scaled.IsPlaying());
    tweens.Update(0.25f, 0.f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, KillWithoutCompletionStopsWhereItIs) {
    Tween t = ToValue(10.f, 1.f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    Step(0.5f);
    // Kill without an argument leaves the value at 5 and does not call OnComplete, even though the
    // next step would have finished the tween.
    t.Kill();
    Step(1.f);
    EXPECT_FLOAT_EQ(value, 5.f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndCompletes) {
    Tween t = ToValue(10.f, 1.f)
                  .SetEase(Ease::Linear)
                  .SetDelay(1.f)
                  .OnUpdate([this] { ++updates; })
                  .OnComplete([this] { ++completions; });
    Step(0.5f);  // still in the delay
    // The kill arrives before the delay has ended, yet the value still jumps to 10. OnComplete
    // fires once and OnUpdate does not; the second Kill(true) finds a dead tween and does nothing.
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 10.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 0);
    t.Kill(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithCompletionOfAYoyoEndsWhereTheLastLoopEnds) {
    Tween t = ToValue(10.f, 1.f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Step(0.25f);
    // Completion means the state after the last loop. The second yoyo loop runs back to the start,
    // so the value ends at 0, not at 10.
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 0.f);
}

TEST_F(TweenTest, KillWithCompletionOfAnEndlessTweenEndsItsCurrentLoop) {
    Tween t = ToValue(10.f, 1.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Step(1.5f);
    // An endless tween has no last loop, so the one in progress is finished. At 1.5 s that is the
    // second, and two increments of 10 give 20.
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 20.f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 5.f;
    // The 3 is added to the start read from `value`, so the tween ends at 5 + 3 = 8.
    ToValue(3.f, 1.f).SetEase(Ease::Linear).SetRelative();
    Step(1.f);
    EXPECT_FLOAT_EQ(value, 8.f);
}

TEST_F(TweenTest, ValueRunsFromAGivenStart) {
    std::vector<float> seen;
    tweens.Value(1.f, 1.1f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Step(0.25f, 2);
    // The setter is called once per update and not at creation; an extra write of the start value
    // would make this three.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0], 1.05f);
    EXPECT_FLOAT_EQ(seen[1], 1.1f);
}

TEST_F(TweenTest, VectorTweenOvershootsWithOutBack) {
    Vector3 scale{0, 0, 0};
    tweens.To([&] { return scale; }, [&](Vector3 v) { scale = v; }, Vector3{1, 1, 1}, 0.5f)
        .SetEase(Ease::OutBack);
    Step(0.25f);
    // Out-back passes the end before settling, so the blend must not be clamped to the range. The
    // final step still has to land on the end exactly.
    EXPECT_GT(scale.x, 1.f);
    EXPECT_FLOAT_EQ(scale.x, scale.z);
    Step(0.25f);
    EXPECT_EQ(scale, (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, RotationTakesTheShortestTurn) {
    Quaternion rotation = Quaternion::Identity();
    Quaternion end = Quaternion::Euler(0, 90, 0);
    tweens.To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, end, 1.f)
        .SetEase(Ease::Linear);
    Step(0.5f);
    // Halfway through a 90 degree turn the rotation must be 45 degrees from both ends, which a
    // longer way round would not satisfy.
    EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::Identity()), 45.f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(rotation, end), 45.f, 1e-2f);
    Step(0.5f);
    EXPECT_NEAR(Quaternion::Angle(rotation, end), 0.f, 1e-2f);
}

TEST_F(TweenTest, IncrementalRotationKeepsTurning) {
    Quaternion rotation = Quaternion::Identity();
    tweens
        .To([&] { return rotation; }, [&](Quaternion q) { rotation = q; },
            Quaternion::Euler(0, 90, 0), 1.f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Step(0.5f, 5);  // 2.5 loops: 225 degrees
    // Directions are compared because the angle between two quaternions measures the shorter way
    // round and cannot show a turn of 225 degrees. The turn is about y, so x and z are enough.
    Vector3 forward = rotation * Vector3::Forward();
    Vector3 expected = Quaternion::Euler(0, 225, 0) * Vector3::Forward();
    EXPECT_NEAR(forward.x, expected.x, 1e-4f);
    EXPECT_NEAR(forward.z, expected.z, 1e-4f);
}

TEST_F(TweenTest, ExpiredLinkStopsTheTweenBeforeItTouchesItsTarget) {
    auto alive = std::make_shared<int>(0);
    int reads = 0;
    Tween t = tweens
                  .To(
                      [&] {
                          ++reads;
                          return value;
                      },
                      [this](float v) { value = v; }, 10.f, 1.f)
                  .SetEase(Ease::Linear)
                  .SetLink(alive)
                  .OnUpdate([this] { ++updates; })
                  .OnComplete([this] { ++completions; });
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.f);
    // The getter runs once, when the tween starts; later steps work from the stored start value.
    EXPECT_EQ(reads, 1);
    // The link must not own the object, or dropping this last shared_ptr would not expire it. The
    // value is then set to -1 so that any later write would show.
    alive.reset();
    value = -1.f;
    Step(1.f);
    EXPECT_EQ(value, -1.f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LinkThatExpiresDuringTheDelayPreventsTheFirstRead) {
    auto alive = std::make_shared<int>(0);
    int reads = 0;
    tweens
        .To(
            [&] {
                ++reads;
                return value;
            },
            [this](float v) { value = v; }, 10.f, 1.f)
        .SetDelay(0.5f)
        .SetLink(alive);
    Step(0.25f);
    alive.reset();
    // This step would end the delay and read the start value. The link has to be checked before
    // that read, since the getter may refer to the destroyed object.
    Step(1.f);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(value, 0.f);
}

TEST_F(TweenTest, LinkThatExpiresInACallbackOfTheSameFrameIsHonoured) {
    // The first tween's update destroys the second tween's target in the same frame.
    auto alive = std::make_shared<int>(0);
    // Made first, so it runs first and expires the link partway through the update. Checking links
    // once at the start of the frame would let the second tween write to `other`.
    ToValue(1.f, 1.f).OnUpdate([&] { alive.reset(); });
    float other = 0.f;
    Tween second =
        tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.f, 1.f).SetLink(alive);
    Step(0.5f);
    EXPECT_EQ(other, 0.f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, KillWithCompletionOfADeadTargetStaysSilent) {
    auto alive = std::make_shared<int>(0);
    Tween t = ToValue(10.f, 1.f).SetLink(alive).OnComplete([this] { ++completions; });
    Step(0.25f);
    float before = value;
    alive.reset();
    // An expired link overrides the request to complete: the value does not jump to 10 and
    // OnComplete is not called.
    t.Kill(true);
    EXPECT_EQ(value, before);
    EXPECT_EQ(completions, 0);
}

}  // namespace
