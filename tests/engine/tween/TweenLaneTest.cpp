/*
 * Plays identical tweens through packed records and through the general step and demands identical
 * results, down to the bits of the floats. A Side bundles one manager with its targets, handles
 * and event log; Build makes the tweens, Play advances a frame and applies the case's control, and
 * ExpectSame compares two sides after that frame. The parameterised test crosses every ease with a
 * table of cases. Separate tests cover mixed managers, loop ends met with a stopped clock, and
 * bulk kills, each against a reference manager that has records switched off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/EveryEase.h"

using namespace engine;

// Typed tweens that play steadily are stepped from packed records (TweenLane); tweens through a
// getter and a setter never are. Each test plays the same tweens both ways and holds the
// records to the general step: the same bits in every target every frame, the same callbacks
// in the same order, the same answers to every query.

namespace {

// What is done to the tested tweens in mid-play. Most act once, at the case's control frame; the
// two that begin with a pause act again some frames later.
enum class Control {
    None,
    Kill,
    KillWithCompletion,
    PauseThenPlay,  // played again 10 frames later
    Restart,
    RestartWithoutDelay,
    Goto,
    LinkExpires,
    NewEase,
    OnUpdateAdded,
    GameClockSlowed,       // switched to real time
    PauseThenLinkExpires,  // 5 frames later
    LetGo,                 // auto-kill switched back on
};

// When a control happens: between two frames, or during the pass from a tween made before the
// tested ones (so it runs just before them) or after them.
enum class When { BetweenFrames, EarlierInThePass, LaterInThePass };

// One row of the table. Fields left out keep these defaults: a single loop on game time that kills
// itself when done and is left alone. Designated initialisers must follow the order declared here.
struct LaneCase {
    const char* name;
    float duration;
    float delay = 0.f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    UpdateType update = UpdateType::Scaled;
    bool relative = false;
    bool keep = false;  // auto-kill off
    Control control = Control::None;
    int controlFrame = 0;
    When when = When::BetweenFrames;
};

// Frame steps: mostly 60 fps, now and then a stopped game clock, now and then a long frame
// that crosses a loop's end.
float ScaledStep(int frame) {
    // The clock stops at frames 5, 22, 39 and so on, and long frames come at 7, 30, 53. The two
    // patterns do not meet within the 150 frames played.
    if (frame % 17 == 5) return 0.f;
    if (frame % 23 == 7) return 0.1f;
    return 1.f / 60.f;
}
float UnscaledStep(int frame) {
    // This clock never stops: frame 5 is 0 in game time but 1/60 here, so a tween stepped by the
    // wrong clock shows it.
    return frame % 23 == 7 ? 0.1f : 1.f / 60.f;
}

// One way of playing a case: a manager, its targets, what the tweens reported.
struct Side {
    // Records are switched on or off before any tween exists, so a side plays in one way
    // throughout.
    Side(bool typed, bool useRecords) : typed(typed) { tweens.UseRecords(useRecords); }

    bool typed;
    TweenManager tweens;
    Scene scene{"Main"};
    // Relies on the scene being declared above, since members are initialised in that order.
    GameObject* object = scene.CreateObject("object");
    float value = 2.f;
    Vector3 point{1, 2, 3};
    // The sole owner of the linked object; resetting it makes the link expire.
    std::shared_ptr<int> life = std::make_shared<int>(0);
    std::vector<Tween> made;
    std::vector<std::string> log;
    int frame = 0;
    // The most tweens stepped from records in any one frame, which proves afterwards that the
    // records were or were not in use.
    std::size_t mostInRecords = 0;

    // The frame number is part of the entry, so an event that comes a frame late fails the
    // comparison even when the order is right.
    void Note(const std::string& what) { log.push_back(what + " @" + std::to_string(frame)); }

    // Runs once a frame, called either from Play or from the hook tween that Build makes. The loop
    // visits all tested tweens, so the link may be reset three times, which does no harm.
    void ApplyControl(const LaneCase& c, int frame) {
        for (Tween& t : made) {
            if (frame == c.controlFrame + 10 && c.control == Control::PauseThenPlay) t.Play();
            if (frame == c.controlFrame + 5 && c.control == Control::PauseThenLinkExpires)
                life.reset();
            if (frame != c.controlFrame) continue;
            switch (c.control) {
                case Control::None:
                    break;
                case Control::Kill:
                    t.Kill();
                    break;
                case Control::KillWithCompletion:
                    t.Kill(true);
                    break;
                case Control::PauseThenPlay:
                    t.Pause();
                    break;
                case Control::Restart:
                    t.Restart();
                    break;
                case Control::RestartWithoutDelay:
                    t.Restart(false);
                    break;
                case Control::Goto:
                    // A point inside the first loop: for a duration of 0.6 this is 0.222 s.
                    t.Goto(0.37f * c.duration, true);
                    break;
                case Control::LinkExpires:
                    life.reset();
                    break;
                case Control::NewEase:
                    // Changes the curve under a running tween, so anything kept about the old ease
                    // must be replaced. When the case already uses this ease, it changes nothing.
                    t.SetEase(Ease::InOutBack);
                    break;
                case Control::OnUpdateAdded:
                    // From here on each update of the tween leaves a log entry, so the log also
                    // shows the order in which the three tweens are stepped.
                    t.OnUpdate([this] { Note("update"); });
                    break;
                case Control::GameClockSlowed:
                    // In the case that uses this, the switch comes at frame 4, just before the
                    // first stopped frame of the game clock. At frame 5 the tween must move on by
                    // 1/60 instead of standing still.
                    t.SetUpdate(UpdateType::Unscaled);
                    break;
                case Control::PauseThenLinkExpires:
                    t.Pause();
                    break;
                case Control::LetGo:
                    // The case that uses this acts at frame 60, long after its 0.3 s are over, so
                    // it is a finished tween that loses its protection.
                    t.SetAutoKill(true);
                    break;
            }
        }
    }

    // Makes the same three tweens in the same order on every side, with the same settings and log
    // names, so handles and logs can be compared one to one.
    void Build(const LaneCase& c, Ease ease) {
        // A tween whose setter serves as a hook into the manager's pass. Its 1000 s far outlast
        // the frames played, so it is still running whenever the control is due.
        auto hook = [this, &c] {
            return tweens.Value(0.f, 1.f, 1000.f, [this, &c](float) { ApplyControl(c, frame); });
        };
        // Tweens are stepped in the order they were made, so a hook made first acts before the
        // tested ones, and one made last acts after them.
        if (c.when == When::EarlierInThePass) hook();
        auto setUp = [&](Tween t, const std::string& name) {
            t.SetEase(ease)
                .SetDelay(c.delay)
                .SetLoops(c.loops, c.loopType)
                .SetUpdate(c.update)
                .SetRelative(c.relative)
                .OnStepComplete([this, name] { Note(name + " step"); })
                .OnComplete([this, name] { Note(name + " complete"); });
            // Linked just for the cases that let the link expire; the others run without a link.
            if (c.control == Control::LinkExpires || c.control == Control::PauseThenLinkExpires)
                t.SetLink(life);
            if (c.keep) t.SetAutoKill(false);
            made.push_back(t);
        };
        Transform* transform = object->transform;
        // Both branches use the same targets, end values and durations, and differ in how the
        // tween reaches its target: by its address or typed target, or through a getter and a
        // setter.
        if (typed) {
            setUp(tweens.To(&value, 5.f, c.duration), "float");
            setUp(tweens.To(&point, Vector3{4, 0, -2}, c.duration), "vector");
            setUp(tweens.To(ValueTarget<Vector3>::LocalPosition(transform), Vector3{0, 3, 1},
                            c.duration),
                  "local");
        } else {
            setUp(tweens.To([this] { return value; }, [this](float v) { value = v; }, 5.f,
                            c.duration),
                  "float");
            setUp(tweens.To([this] { return point; }, [this](Vector3 v) { point = v; },
                            Vector3{4, 0, -2}, c.duration),
                  "vector");
            setUp(tweens.To([transform] { return transform->LocalPosition(); },
                            [transform](Vector3 v) { transform->SetLocalPosition(v); },
                            Vector3{0, 3, 1}, c.duration),
                  "local");
        }
        if (c.when == When::LaterInThePass) hook();
    }

    void Play(const LaneCase& c, int f) {
        // Set before anything else, because both the hook and the log entries read it during the
        // update.
        frame = f;
        // Before the update, so the control already counts for this frame. For the other two
        // timings the hook applies it inside the update.
        if (c.when == When::BetweenFrames) ApplyControl(c, f);
        tweens.Update(ScaledStep(f), UnscaledStep(f));
        // Read after each update and kept as a maximum, since the count falls again once tweens
        // finish or pause.
        mostInRecords = std::max(mostInRecords, tweens.SteppedFromRecords());
    }
};

// Comparing bits is stricter than ==, under which 0 and -0 are equal, and it lets a NaN match the
// same NaN.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// A failed ASSERT leaves this function but not its caller; the test itself stops through
// ASSERT_NO_FATAL_FAILURE.
void ExpectSameBits(const Vector3& a, const Vector3& b, const char* what, int frame) {
    ASSERT_EQ(Bits(a.x), Bits(b.x)) << what << ".x, frame " << frame;
    ASSERT_EQ(Bits(a.y), Bits(b.y)) << what << ".y, frame " << frame;
    ASSERT_EQ(Bits(a.z), Bits(b.z)) << what << ".z, frame " << frame;
}

class RecordsAgainstGeneralStep : public testing::TestWithParam<std::tuple<Ease, LaneCase>> {};

// Fails the test unless the two show the same in every respect.
void ExpectSame(const Side& a, const Side& b, int frame) {
    ASSERT_EQ(Bits(a.value), Bits(b.value)) << "float, frame " << frame;
    ExpectSameBits(a.point, b.point, "vector", frame);
    ExpectSameBits(a.object->transform->LocalPosition(), b.object->transform->LocalPosition(),
                   "local", frame);
    ASSERT_EQ(a.log, b.log) << "frame " << frame;
    // Both sides hold their handles in creation order, so equal indices mean the same tween.
    for (std::size_t i = 0; i < a.made.size(); ++i) {
        const Tween& x = a.made[i];
        const Tween& y = b.made[i];
        ASSERT_EQ(x.IsActive(), y.IsActive()) << "tween " << i << ", frame " << frame;
        ASSERT_EQ(x.IsPlaying(), y.IsPlaying()) << "tween " << i << ", frame " << frame;
        ASSERT_EQ(x.IsComplete(), y.IsComplete()) << "tween " << i << ", frame " << frame;
        // Elapsed time is compared with and without the loops counted in, so a slip in time shows
        // even where the curve is flat and the target would not reveal it.
        ASSERT_EQ(Bits(x.Elapsed(true)), Bits(y.Elapsed(true))) << "tween " << i;
        ASSERT_EQ(Bits(x.Elapsed(false)), Bits(y.Elapsed(false))) << "tween " << i;
        ASSERT_EQ(x.CompletedLoops(), y.CompletedLoops()) << "tween " << i;
    }
    ASSERT_EQ(a.tweens.ActiveCount(), b.tweens.ActiveCount()) << "frame " << frame;
}

// The typed tweens with records, and the same through a getter and a setter (which wait in
// records but are never stepped from one), against the typed tweens without records.
TEST_P(RecordsAgainstGeneralStep, ShowTheSameEveryFrame) {
    const Ease ease = std::get<0>(GetParam());
    const LaneCase& c = std::get<1>(GetParam());
    Side records(true, true), setter(false, true), general(true, false);
    for (Side* side : {&records, &setter, &general}) side->Build(c, ease);
    // The 150 frames add up to about 2.9 s of game time, enough for the cases with a finite number
    // of loops to play out and for finished tweens to be watched for a while.
    for (int frame = 0; frame < 150; ++frame) {
        for (Side* side : {&records, &setter, &general}) side->Play(c, frame);
        // Stops at the first frame that differs; later frames would mostly repeat the same
        // failure.
        ASSERT_NO_FATAL_FAILURE(ExpectSame(records, general, frame));
        ASSERT_NO_FATAL_FAILURE(ExpectSame(setter, general, frame));
    }
    EXPECT_EQ(general.mostInRecords, 0u);
    EXPECT_EQ(setter.mostInRecords, 0u);
    // Every case plays a few frames steadily, so the records were really in use.
    if (c.duration > 0.1f) {
        // The three typed tweens must have been stepped from records in the same frame at least
        // once. Very short cases are exempt: four loops of 0.01 s are over by the third frame and
        // may never play steadily.
        EXPECT_GE(records.mostInRecords, 3u);
    }
}

// Durations are chosen against the frame step: a 1/60 s frame runs past the end of a 0.01 s loop
// and 0.0067 s into the next. In the kept cases the control comes after the tween has finished,
// for instance at frame 60 for two loops of 0.3 s. Each name becomes part of a test name, so it
// must be unique and made of letters and digits.
const LaneCase kCases[] = {
    {.name = "Once", .duration = 0.5f},
    {.name = "ShorterThanAFrame", .duration = 0.01f, .loops = 4},
    {.name = "NoLength", .duration = 0.f, .loops = 2},
    {.name = "Delayed", .duration = 0.4f, .delay = 0.25f},
    {.name = "EndlessRestart", .duration = 0.3f, .loops = -1},
    {.name = "YoyoThrice", .duration = 0.35f, .loops = 3, .loopType = LoopType::Yoyo},
    {.name = "IncrementalRelative",
     .duration = 0.3f,
     .loops = 3,
     .loopType = LoopType::Incremental,
     .relative = true},
    {.name = "RealTime", .duration = 0.5f, .loops = 2, .update = UpdateType::Unscaled},
    {.name = "Killed", .duration = 0.8f, .control = Control::Kill, .controlFrame = 12},
    {.name = "KilledWithCompletion",
     .duration = 0.8f,
     .loops = 3,
     .control = Control::KillWithCompletion,
     .controlFrame = 12},
    {.name = "PausedThenPlayed",
     .duration = 0.6f,
     .loops = 2,
     .loopType = LoopType::Yoyo,
     .control = Control::PauseThenPlay,
     .controlFrame = 10},
    {.name = "RestartedDuringThePass",
     .duration = 0.5f,
     .delay = 0.1f,
     .loops = -1,
     .control = Control::Restart,
     .controlFrame = 25,
     .when = When::EarlierInThePass},
    {.name = "RestartedWithoutDelayLaterInThePass",
     .duration = 0.5f,
     .delay = 0.2f,
     .loops = 2,
     .control = Control::RestartWithoutDelay,
     .controlFrame = 30,
     .when = When::LaterInThePass},
    {.name = "Moved", .duration = 0.6f, .loops = 3, .control = Control::Goto, .controlFrame = 15},
    {.name = "TargetGoesAway",
     .duration = 0.8f,
     .control = Control::LinkExpires,
     .controlFrame = 14},
    {.name = "TargetGoesAwayDuringThePass",
     .duration = 0.8f,
     .loops = -1,
     .loopType = LoopType::Yoyo,
     .control = Control::LinkExpires,
     .controlFrame = 14,
     .when = When::EarlierInThePass},
    {.name = "EaseChanged", .duration = 0.6f, .control = Control::NewEase, .controlFrame = 9},
    {.name = "OnUpdateAdded",
     .duration = 0.6f,
     .loops = 2,
     .control = Control::OnUpdateAdded,
     .controlFrame = 9},
    {.name = "PausedTargetGoesAway",
     .duration = 0.8f,
     .control = Control::PauseThenLinkExpires,
     .controlFrame = 12},
    {.name = "KeptThenRestarted",
     .duration = 0.3f,
     .loops = 2,
     .loopType = LoopType::Yoyo,
     .keep = true,
     .control = Control::Restart,
     .controlFrame = 60},
    {.name = "KeptThenPlayedAgain",
     .duration = 0.3f,
     .keep = true,
     .control = Control::PauseThenPlay,
     .controlFrame = 50},
    {.name = "KeptThenLetGoDuringThePass",
     .duration = 0.3f,
     .keep = true,
     .control = Control::LetGo,
     .controlFrame = 60,
     .when = When::EarlierInThePass},
    {.name = "MovedToRealTimeLaterInThePass",
     .duration = 0.9f,
     .loops = 2,
     .control = Control::GameClockSlowed,
     .controlFrame = 4,
     .when = When::LaterInThePass},
};

INSTANTIATE_TEST_SUITE_P(EveryEase, RecordsAgainstGeneralStep,
                         testing::Combine(testing::ValuesIn(tween_test::kEveryEase),
                                          testing::ValuesIn(kCases)),
                         [](const testing::TestParamInfo<std::tuple<Ease, LaneCase>>& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // and they must differ, so the number of the ease is appended to the
                             // case's name.
                             return std::get<1>(info.param).name + std::string("_Ease") +
                                    std::to_string(static_cast<int>(std::get<0>(info.param)));
                         });

// Tweens in records and tweens through the general step, mixed in one manager, keep their
// creation order: on a shared target the later one has the last word, and completions (also
// those run by KillAll) come in the order the tweens were made.
TEST(TweenLane, MixedWithGeneralTweensKeepsTheOrder) {
    // Its tweens hold this object's address, both for the shared float and as their target, so it
    // must stay in place while they live.
    struct Mixed {
        TweenManager tweens;
        float shared = 0.f;
        std::vector<int> done;
        void Make(bool typedWhereItCan) {
            for (int i = 0; i < 6; ++i) {
                // In the mixed manager the odd-numbered tweens are typed and the even ones go
                // through a getter and a setter, so the two kinds alternate in creation order.
                bool typed = typedWhereItCan && i % 2 == 1;
                float end = static_cast<float>(i + 1);
                Tween t =
                    typed ? tweens.To(&shared, end, 0.2f + 0.1f * (i % 3))
                          : tweens.To([this] { return shared; }, [this](float v) { shared = v; },
                                      end, 0.2f + 0.1f * (i % 3));
                // The first four play two loops, at most 0.8 s in all, and are done before frame
                // 70. The last two never end, so the KillAll there still finds something to
                // complete.
                t.SetLoops(i < 4 ? 2 : -1).SetTarget(this).OnStepComplete([this, i] {
                    done.push_back(i);
                });
            }
        }
    };
    Mixed mixed, reference;
    reference.tweens.UseRecords(false);
    mixed.Make(true);
    reference.Make(false);
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 70) {
            // Selected by target, which is a different object on each side. The number of tweens
            // reached must agree as well as what they show.
            EXPECT_EQ(mixed.tweens.KillAll(&mixed, true),
                      reference.tweens.KillAll(&reference, true));
        }
        mixed.tweens.Update(1.f / 60.f, 1.f / 60.f);
        reference.tweens.Update(1.f / 60.f, 1.f / 60.f);
        ASSERT_EQ(Bits(mixed.shared), Bits(reference.shared)) << "frame " << frame;
        ASSERT_EQ(mixed.done, reference.done) << "frame " << frame;
        if (frame == 20) {
            // At frame 20 all six are still running. Without this check the comparison could pass
            // with no record ever used.
            EXPECT_GT(mixed.tweens.SteppedFromRecords(), 0u);
        }
    }
    EXPECT_EQ(mixed.tweens.ActiveCount(), 0u);
}

// A loop that ends within the boundary's tolerance leaves its overshoot below 0 in the next
// loop; a stopped game clock then shows that time itself, where the ease's pinned start holds.
TEST(TweenLane, AJustEndedLoopOnAStoppedClockShowsTheStart) {
    // The first step stops 0.000005 short of the 0.1 s loop. It counts as a finished loop, with
    // that much below 0 in the next, and the two zero steps then show this very time. The later
    // steps move on and cross a second boundary by a clear margin.
    const float steps[] = {0.1f - 5e-6f, 0.f, 0.f, 1.f / 60.f, 0.1f - 5e-6f, 0.f, 1.f / 60.f};
    for (Ease ease : tween_test::kEveryEase) {
        SCOPED_TRACE(static_cast<int>(ease));
        // The next loop begins at the start value under Restart but at the end value under Yoyo,
        // so both sides of the curve are held.
        for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
            TweenManager tweens, reference;
            reference.UseRecords(false);
            float value = 0.f, expected = 0.f;
            tweens.To(&value, 1.f, 0.1f).SetEase(ease).SetLoops(-1, type);
            reference.To([&] { return expected; }, [&](float v) { expected = v; }, 1.f, 0.1f)
                .SetEase(ease)
                .SetLoops(-1, type);
            for (float dt : steps) {
                tweens.Update(dt, dt);
                reference.Update(dt, dt);
                ASSERT_EQ(Bits(value), Bits(expected)) << "step " << dt;
            }
        }
    }
}

// Tweens killed in bulk leave the records of the others in place: the survivors go on from
// where they were, and their handles still reach them.
TEST(TweenLane, SurvivorsKeepTheirRecordsWhenOthersAreDropped) {
    TweenManager tweens, reference;
    reference.UseRecords(false);
    // Sized once and never resized, because the tweens keep the addresses of the elements.
    std::vector<float> values(40, 0.f), expected(40, 0.f);
    std::vector<Tween> made, madeRef;
    for (int i = 0; i < 40; ++i) {
        // Durations run from 1 to 1.39 s, while 50 frames take about 0.83 s, so no tween finishes
        // by itself and the kills alone thin them out.
        made.push_back(tweens.To(&values[i], 1.f, 1.f + 0.01f * i));
        // A pointer for each element, captured by copy; a reference to the loop variable would be
        // dead by the time the tween plays.
        float* f = &expected[i];
        madeRef.push_back(
            reference.To([f] { return *f; }, [f](float v) { *f = v; }, 1.f, 1.f + 0.01f * i));
    }
    for (int frame = 0; frame < 50; ++frame) {
        if (frame == 10 || frame == 20) {
            // Frame 10 kills tweens 0, 3, 6 up to 39, and frame 20 kills 1, 4, 7 up to 37. The 13
            // left are 2, 5, 8 up to 38, with gaps between them each time.
            for (int i = frame / 10 - 1; i < 40; i += 3) {
                made[i].Kill();
                madeRef[i].Kill();
            }
        }
        if (frame == 30) {
            // Tween 5 is one of the survivors, so the pause meets a tween whose neighbours have
            // gone.
            made[5].Pause();
            madeRef[5].Pause();
        }
        tweens.Update(1.f / 60.f, 1.f / 60.f);
        reference.Update(1.f / 60.f, 1.f / 60.f);
        for (int i = 0; i < 40; ++i) {
            ASSERT_EQ(Bits(values[i]), Bits(expected[i])) << "tween " << i << ", frame " << frame;
            // The time is asked through the old handles, which shows that they still lead to their
            // own tweens after the kills.
            ASSERT_EQ(Bits(made[i].Elapsed()), Bits(madeRef[i].Elapsed())) << "tween " << i;
        }
    }
    EXPECT_EQ(tweens.ActiveCount(), reference.ActiveCount());
    // 13 tweens are still active and 12 of them are stepped from records.
    EXPECT_EQ(tweens.SteppedFromRecords(), tweens.ActiveCount() - 1);  // the paused one waits
}

}  // namespace
