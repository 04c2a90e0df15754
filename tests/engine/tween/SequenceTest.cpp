/*
 * Checks how a sequence lays tweens, gaps and callbacks on one timeline and plays them, through
 * looping, rewinding, nesting, killing and linking. The fixture owns a manager and two floats; a
 * test builds a sequence from tweens on those floats, steps the manager by hand, then compares the
 * floats and the callback log with values worked out from the timeline. The tweens are linear, so
 * a fraction of the time is the same fraction of the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;

namespace {

// Two float targets, a log of callbacks, and hand-stepped time.
class SequenceTest : public testing::Test {
  protected:
    Tween ToA(float end, float duration) {
        return tweens.To([this] { return a; }, [this](float v) { a = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    Tween ToB(float end, float duration) {
        return tweens.To([this] { return b; }, [this](float v) { b = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Log(std::string what) {
        // The text is captured by copy because the callback runs long after this call has
        // returned.
        return [this, what] { log.push_back(what); };
    }
    // The same step goes to both clocks. The tests step in eighths, quarters and halves of a
    // second, which floats add up exactly, so a boundary is met on the expected frame.
    void Step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) tweens.Update(dt, dt);
    }

    TweenManager tweens;
    float a = 0.f;
    float b = 0.f;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendedTweensPlayOneAfterTheOther) {
    Sequence s = tweens.CreateSequence().Append(ToA(1.f, 0.5f)).Append(ToB(1.f, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.f);
    // This step crosses from one tween to the next: at 0.75 the first must have reached its end
    // and the second be 0.25 s in.
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, InsertAndJoinPlaceTweensAtATime) {
    // Join starts its tween with the one placed just before, at 0.5, not at the end of the
    // timeline. It ends at 0.75, so the length stays 1.
    Sequence s = tweens.CreateSequence().Insert(0.5f, ToA(1.f, 0.5f)).Join(ToB(2.f, 0.25f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    Step(0.25f, 2);
    EXPECT_EQ(a, 0.f);
    EXPECT_EQ(b, 0.f);
    Step(0.125f);
    // At 0.625 both are 0.125 s in: a quarter of the first tween, and half of the second on its
    // way to 2.
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.f);
}

TEST_F(SequenceTest, IntervalsAndCallbacksSitOnTheTimeline) {
    tweens.CreateSequence()
        .Append(ToA(1.f, 0.5f))
        .AppendInterval(0.25f)
        .AppendCallback(Log("callback"))
        .OnComplete(Log("done"));
    Step(0.125f, 5);  // 0.625 s
    EXPECT_TRUE(log.empty());
    Step(0.125f);  // 0.75 s
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "done"}));
}

TEST_F(SequenceTest, CallbacksRunInTimeOrderEvenInOneLongFrame) {
    tweens.CreateSequence()
        .Append(ToA(1.f, 0.5f).OnComplete(Log("a")))
        .InsertCallback(0.25f, Log("at 0.25"))
        .AppendCallback(Log("at end"))
        .Insert(0.f, ToB(1.f, 0.375f).OnComplete(Log("b")))
        .InsertCallback(0.f, Log("at 0"))
        .OnComplete(Log("sequence"));
    // One step passes the whole 0.5 s timeline. Entries run by time, not by the order they were
    // added: "b" ends at 0.375. The tween's end and the last callback share 0.5 and keep their
    // order.
    Step(2.f);
    EXPECT_EQ(log, (std::vector<std::string>{"at 0", "at 0.25", "b", "a", "at end", "sequence"}));
}

TEST_F(SequenceTest, LaterTweenTakesItsStartWhenTheSequenceReachesIt) {
    // Fade in over 0.1 s, fade out from 0.6 s: the fade-out starts from the faded-in value.
    bool done = false;
    tweens.CreateSequence()
        .Insert(0.f, ToA(1.f, 0.125f))
        .Insert(0.625f, ToA(0.f, 0.25f))
        .OnComplete([&] { done = true; });
    Step(0.125f, 5);  // 0.625 s
    EXPECT_FLOAT_EQ(a, 1.f);
    Step(0.125f);
    // Half way from 1 to 0. Had the start been taken when the tween was made, it would run from 0
    // to 0 and show 0 here.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FALSE(done);
    Step(0.125f);  // 0.875 s: the end
    EXPECT_FLOAT_EQ(a, 0.f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, NestedLoopsTakeTheirWholeSpan) {
    // Up and back down again: two 0.25 s loops take 0.5 s of the timeline.
    Sequence s = tweens.CreateSequence().Append(ToA(1.f, 0.25f).SetLoops(2, LoopType::Yoyo));
    s.AppendCallback(Log("after"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Step(0.125f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(0.25f);
    // 0.375 is half way through the second loop, which runs back from 1 to 0.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(log.empty());
    Step(0.125f);
    EXPECT_FLOAT_EQ(a, 0.f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SequenceTest, TheSequenceEaseReshapesItsTime) {
    tweens.CreateSequence().Append(ToA(1.f, 1.f)).SetEase(Ease::InQuad);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplayCallbacks) {
    int starts = 0;
    tweens.CreateSequence()
        .InsertCallback(0.f, [&] { ++starts; })
        .Append(ToA(1.f, 0.5f))
        .Append(ToB(1.f, 0.5f))
        .SetLoops(2);
    Step(0.25f, 3);  // 0.75: second tween half way
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(0.5f);  // 1.25: second loop, first tween half way, second rewound
    // The callback at 0 runs again as the second loop begins.
    EXPECT_EQ(starts, 2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.f);
    // 2.25 s in all, past the end of two 1 s loops, so no third start is counted.
    Step(1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(starts, 2);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    tweens.CreateSequence()
        .Append(ToA(1.f, 0.5f))
        .Append(ToB(1.f, 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    Step(0.25f, 5);  // 1.25: back to 0.75 on the timeline
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(0.5f);  // 0.25 on the timeline
    EXPECT_FLOAT_EQ(a, 0.5f);
    // The timeline has run back past 0.5, where the second tween starts, so that tween must be
    // back at its start value.
    EXPECT_EQ(b, 0.f);
}

TEST_F(SequenceTest, KeptSequenceRestartsFromItsStartValues) {
    // Two tweens share one float, first 0 to 1, then 1 to 3. Without auto-kill the finished
    // sequence stays, so the handle can restart it.
    Sequence s = tweens.CreateSequence()
                     .Append(ToA(1.f, 0.5f))
                     .Append(ToA(3.f, 0.5f))
                     .AppendCallback(Log("end"))
                     .SetAutoKill(false);
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(a, 3.f);
    EXPECT_TRUE(s.IsComplete());
    // A change from outside, which must not be taken for a new start value.
    a = 7.f;
    s.Restart();
    EXPECT_FLOAT_EQ(a, 0.f);  // the first tween's start wins when rewinding
    Step(0.75f);
    EXPECT_FLOAT_EQ(a, 2.f);  // the second tween kept its start of 1
    Step(0.25f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, KillFromANestedCallbackStopsTheRest) {
    Sequence s = tweens.CreateSequence();
    // The callback reaches the sequence through a reference, so the handle is made first and must
    // outlive the step. It kills the sequence from within its own update, with the second tween
    // and the last callback still due in that frame.
    s.Append(ToA(1.f, 0.25f).OnComplete([&] { s.Kill(); })).Append(ToB(1.f, 0.25f));
    s.AppendCallback(Log("end"));
    Step(1.f);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_EQ(b, 0.f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KilledNestedTweenIsSkipped) {
    Tween inner = ToB(1.f, 0.5f);
    tweens.CreateSequence().Append(ToA(1.f, 0.5f)).Join(inner);
    Step(0.25f);
    inner.Kill();
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 1.f);
    // The killed tween stays where it was at 0.25, while the sequence carries the other to its
    // end.
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, NestedTweenIgnoresItsOwnControls) {
    Tween inner = ToA(1.f, 0.5f);
    tweens.CreateSequence().Append(inner);
    inner.Pause();
    // Within a sequence the parent sets the time. Had this taken effect, 0.4 of 0.5 s would show
    // 0.8, not the 0.5 expected below.
    inner.Goto(0.4f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, KillWithCompletionShowsTheEndOfEveryTween) {
    Sequence s = tweens.CreateSequence()
                     .Append(ToA(1.f, 0.5f).OnComplete(Log("a")))
                     .Append(ToB(2.f, 0.5f))
                     .OnComplete(Log("sequence"));
    Step(0.25f);
    s.Kill(true);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 2.f);
    // Both floats jump to their ends, but the nested tween's own completion callback stays silent.
    EXPECT_EQ(log, (std::vector<std::string>{"sequence"}));
}

TEST_F(SequenceTest, ChangesAfterItStartedAreRefused) {
    Sequence s = tweens.CreateSequence().Append(ToA(1.f, 0.5f));
    Step(0.25f);
    // Hides the fixture's callback log: in this test the name stands for captured engine messages.
    engine::LogCapture log;
    s.Append(ToB(1.f, 0.5f));
    EXPECT_EQ(log.Count("started"), 1) << log.Text();
    // The refused tween has not lengthened the timeline, so the sequence still ends at 0.5.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Step(0.25f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = tweens.CreateSequence().Append(ToB(1.f, 0.5f));
    tweens.CreateSequence().Append(ToA(1.f, 0.5f)).Append(inner);
    Step(0.75f);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, LinkedSequenceDiesWithItsTarget) {
    auto alive = std::make_shared<int>(0);
    tweens.CreateSequence().Append(ToA(1.f, 0.5f)).AppendCallback(Log("end")).SetLink(alive);
    Step(0.25f);
    // The test drops the sole owning pointer. The link must not keep the object alive, or this
    // would go unnoticed.
    alive.reset();
    Step(1.f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(log.empty());
}

}  // namespace
