/*
 * Drives a TweenManager with hand-fed frame times to pin down what it does when callbacks create,
 * kill, restart or clear tweens during an update, and how handles act once their tween or manager
 * is gone. Tweens run in the order they were made, so several tests depend on which one is created
 * first. The fixture supplies linear float tweens, which makes each expected value simply the
 * fraction of the duration that has passed. The last test replays a busy mix of tweens and counts
 * heap allocations.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/AllocationCounter.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;
using engine::UpdateType;
using engine::Vector3;

namespace {

class TweenManagerTest : public testing::Test {
  protected:
    // The getter and setter hold `target` by reference, so the float must outlive every update
    // that runs the tween.
    Tween ToValue(float& target, float end, float duration) {
        return tweens
            .To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Feeds the same time to the scaled and the unscaled clock; tests that need them apart call
    // Update directly.
    void Step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) tweens.Update(dt, dt);
    }

    TweenManager tweens;
    float a = 0.f;
    float b = 0.f;
};

TEST_F(TweenManagerTest, TweenMadeInACallbackStartsOnTheNextUpdate) {
    Tween second;
    ToValue(a, 1.f, 0.25f).OnComplete([&] { second = ToValue(b, 1.f, 0.5f); });
    // The first tween completes in this step and its callback creates `second` while the update is
    // running. `b` must still be 0 afterwards, then reach 0.25 / 0.5 = 0.5 one step later.
    Step(0.25f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(b, 0.f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenManagerTest, TweenKilledInACallbackIsNotTouchedAgain) {
    Tween later = ToValue(b, 1.f, 1.f);
    Tween first = ToValue(a, 1.f, 1.f);
    // Made after `later`, so it runs after it; it kills `later` for the next frame.
    first.OnUpdate([&] { later.Kill(); });
    Step(0.25f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_FALSE(later.IsActive());

    // Killed by an earlier tween in the same frame: not touched in that frame.
    float c = 0.f;
    // Declared empty and filled in after the killer exists: the callback reaches it by reference,
    // and the killer has to be made first to run first.
    Tween victim;
    ToValue(a, 2.f, 1.f).OnUpdate([&] { victim.Kill(); });
    victim = ToValue(c, 1.f, 1.f);
    Step(0.25f);
    EXPECT_EQ(c, 0.f);
}

TEST_F(TweenManagerTest, TweenMayKillOrRestartItselfFromItsCallbacks) {
    int completions = 0;
    Tween self = ToValue(a, 1.f, 0.5f);
    // One step takes `a` to 0.25 / 0.5 = 0.5, so the tween kills itself at once. The other three
    // steps must neither move `a` nor report completion.
    self.OnUpdate([&] {
        if (a >= 0.5f) self.Kill();
    });
    self.OnComplete([&] { ++completions; });
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(completions, 0);

    // An auto-kill tween restarted by its own completion lives on.
    int rounds = 0;
    Tween again = ToValue(b, 1.f, 0.25f);
    // Each 0.25 s step finishes one round. Completions one and two restart the tween; the third
    // does not, so auto-kill takes it and the last two steps change nothing.
    again.OnComplete([&] {
        if (++rounds < 3) again.Restart();
    });
    Step(0.25f, 5);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenManagerTest, KillAllFindsTweensByTarget) {
    int targetA = 0, targetB = 0;
    int completions = 0;
    ToValue(a, 1.f, 1.f).SetTarget(&targetA).OnComplete([&] { ++completions; });
    tweens.DelayedCall(1.f, [&] { ++completions; }).SetTarget(&targetA);
    Tween other = ToValue(b, 1.f, 2.f).SetTarget(&targetB);
    Step(0.5f);
    // The return value is the number of tweens killed: the float tween and the delayed call share
    // this target. Both would have completed in the next step, which is why `completions` must
    // stay 0.
    EXPECT_EQ(tweens.KillAll(&targetA), 2);
    EXPECT_EQ(tweens.KillAll(&targetA), 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(other.IsActive());

    // With the second argument true the tween jumps to its end before it goes, so `b` moves from
    // 0.25 to 1.
    EXPECT_EQ(tweens.KillAll(&targetB, true), 1);
    EXPECT_FLOAT_EQ(b, 1.f);
}

TEST_F(TweenManagerTest, KillAllLeavesTweensInsideSequencesToTheirSequence) {
    int target = 0;
    tweens.CreateSequence().Append(ToValue(a, 1.f, 1.f).SetTarget(&target));
    // The nested tween carries the target but is neither counted nor stopped; its sequence still
    // takes `a` to 0.5.
    EXPECT_EQ(tweens.KillAll(&target), 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(TweenManagerTest, StaleHandlesAreHarmless) {
    Tween gone = ToValue(a, 1.f, 0.25f);
    Step(0.25f);
    ASSERT_FALSE(gone.IsActive());
    // Auto-kill has already removed the tween, so these calls must do nothing while still allowing
    // chaining. Had Goto(0.1f) taken effect, `a` would be 0.1 / 0.25 = 0.4 rather than 1.
    gone.Restart();
    gone.SetDelay(1.f).SetLoops(3).Play().Pause().Kill(true);
    gone.Goto(0.1f);
    EXPECT_FALSE(gone.IsPlaying());
    EXPECT_FALSE(gone.IsComplete());
    EXPECT_EQ(gone.Elapsed(), 0.f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 1.f);

    Tween empty;
    empty.Restart();
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty, Tween());
}

TEST_F(TweenManagerTest, HandlesExpireWithTheirManager) {
    Tween t;
    {
        TweenManager local;
        // Auto-kill is off so that only the manager's destruction can end this tween. The handle
        // outlives it, and the later Restart must return without reaching the destroyed manager.
        t = local.To([] { return 0.f; }, [](float) {}, 1.f, 1.f).SetAutoKill(false);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    t.Restart();
}

TEST_F(TweenManagerTest, ClearFromACallbackDefersTheRemoval) {
    // This tween runs before `later`, so clearing here must keep `later` from being stepped in the
    // same frame. The count is 0 once Update returns.
    ToValue(a, 1.f, 1.f).OnUpdate([&] { tweens.Clear(); });
    Tween later = ToValue(b, 1.f, 1.f);
    Step(0.25f);
    EXPECT_EQ(b, 0.f);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, DelayedCallFiresOnceItsTimeHasPassed) {
    int calls = 0;
    tweens.DelayedCall(0.5f, [&] { ++calls; });
    // Three steps add up to 0.375 s, short of 0.5; the fourth lands on it exactly, because eighths
    // add without rounding.
    Step(0.125f, 3);
    EXPECT_EQ(calls, 0);
    Step(0.125f);
    EXPECT_EQ(calls, 1);
    Step(1.f);
    EXPECT_EQ(calls, 1);

    tweens.DelayedCall(0.5f, [&] { ++calls; }).SetUpdate(UpdateType::Unscaled);
    tweens.Update(0.f, 0.5f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenManagerTest, ActiveCountIncludesPausedAndKeptTweens) {
    ToValue(a, 1.f, 0.25f);
    ToValue(b, 1.f, 0.25f).SetAutoKill(false);
    ToValue(b, 1.f, 0.25f).Pause();
    EXPECT_EQ(tweens.ActiveCount(), 3u);
    // Only the first tween leaves. The second has finished but is kept, and the paused one has not
    // moved, so two remain.
    Step(0.25f);
    EXPECT_EQ(tweens.ActiveCount(), 2u);
}

TEST_F(TweenManagerTest, NestedUpdateIsRefused) {
    engine::LogCapture log;
    // If the inner call ran, its full second would push `a` to the end. Refused, it leaves 0.25
    // per step and 0.5 after two.
    ToValue(a, 1.f, 1.f).OnUpdate([&] { tweens.Update(1.f, 1.f); });
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(log.Count("inside"), 1) << "reported once: " << log.Text();
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(TweenManagerTest, NegativeOrMissingFrameTimeCountsAsZero) {
    ToValue(a, 1.f, 1.f);
    // Neither a negative nor a NaN time may move a tween, and the negative second must not be owed
    // later: the next 0.5 s step gives exactly 0.5.
    tweens.Update(-1.f, NAN);
    EXPECT_EQ(a, 0.f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(TweenManagerTest, DefaultEaseAppliesToNewTweens) {
    tweens.SetDefaultEase(Ease::InQuad);
    // Built directly because ToValue names Linear, which would override the default under test.
    // In-quad at half time is 0.5 * 0.5 = 0.25.
    tweens.To([this] { return a; }, [this](float v) { a = v; }, 1.f, 1.f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.25f);
}

// Whatever it moves, a tween that names no ease follows the library's default, out-quad: three
// quarters of the way at half its time.
TEST(TweenManagerDefaults, EveryKindOfTweenThatNamesNoEaseFollowsOutQuad) {
    // A fresh manager, so no earlier SetDefaultEase call can influence the result.
    TweenManager tweens;
    float value = 0.f, fromTo = 0.f;
    engine::Vector3 point, onPath;
    tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f);
    tweens.Value(0.f, 1.f, 1.f, [&](float v) { fromTo = v; });
    tweens.To([&] { return point; }, [&](engine::Vector3 v) { point = v; }, {4, 0, 0}, 1.f);
    tweens.Path([&] { return onPath; }, [&](engine::Vector3 v) { onPath = v; }, {{4, 0, 0}}, 1.f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FLOAT_EQ(fromTo, 0.75f);
    EXPECT_FLOAT_EQ(point.x, 3.f);
    EXPECT_FLOAT_EQ(onPath.x, 3.f);
}

}  // namespace

namespace {

TEST_F(TweenManagerTest, MakingAndDroppingTweensAllocatesNothingOnceWarm) {
    // What a payment does: coins thrown along an arc, a label's sequence, a delayed call.
    std::array<Vector3, 8> arc;
    for (int i = 0; i < 8; ++i) arc[i] = {static_cast<float>(i), 0.1f * i * (8 - i), 0};
    Vector3 coin, moved;
    int done = 0;
    auto payment = [&] {
        for (int i = 0; i < 4; ++i)
            tweens
                .PathThrough([&coin] { return coin; }, [&coin](Vector3 v) { coin = v; }, arc, 0.3f)
                .SetEase(Ease::Flash)
                .OnComplete([&done] { ++done; });
        tweens.To([&moved] { return moved; }, [&moved](Vector3 v) { moved = v; }, {1, 2, 3}, 0.2f);
        tweens.CreateSequence()
            .Insert(0, ToValue(a, 1, 0.1f))
            .Insert(0.2f, ToValue(b, 1, 0.1f).SetLoops(2, LoopType::Yoyo))
            .AppendCallback([&done] { ++done; });
        tweens.DelayedCall(0.25f, [&done] { ++done; });
    };
    // Twelve steps of 0.05 s make 0.6 s. The longest item, the sequence, ends at 0.2 + 2 * 0.1 =
    // 0.4 s, so each round finishes before the next one starts.
    for (int round = 0; round < 3; ++round) {  // the pools and lists grow once
        payment();
        Step(0.05f, 12);
    }
    // Counting starts after the warm-up rounds, so their growth is left out.
    testsupport::AllocationScope steady;
    for (int round = 0; round < 5; ++round) {
        payment();
        Step(0.05f, 12);
    }
    EXPECT_EQ(steady.Allocations(), 0u);
    // One payment adds six: four arcs, the sequence's callback and the delayed call. Three warm-up
    // rounds plus five counted ones make eight payments.
    EXPECT_EQ(done, 8 * 6);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
