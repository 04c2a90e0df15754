#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>
// tweeny's headers rely on the two above without including them.
#include <tweeny/tweeny.h>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenManager.h"

using engine::Ease;
using engine::LoopType;
using engine::TweenManager;
using engine::Vector3;

namespace {

// Targets the tweens write into, kept apart from the manager like scene objects would be.
struct Targets {
    std::vector<float> floats = std::vector<float>(1000, 0.f);
    std::vector<Vector3> points = std::vector<Vector3>(1000, Vector3{});
};

std::vector<Vector3> Arc(int seed) {
    // 20 points on an arc, like a flying coin's.
    std::vector<Vector3> arc;
    Vector3 end{static_cast<float>(seed % 7), 0.f, static_cast<float>(seed % 5)};
    for (int k = 1; k <= 20; ++k) {
        float t = k / 20.f;
        Vector3 p = end * t;
        p.y = 4.f * t * (1.f - t) * 3.f;
        arc.push_back(p);
    }
    return arc;
}

// 1,000 endless tweens: 500 float values, 200 vectors, 150 paths of 20 points and 150
// sequences of three tweens and a callback.
void Fill(TweenManager& tweens, Targets& t) {
    constexpr Ease kEases[] = {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::InOutSine,
                               Ease::Flash};
    int next = 0;
    for (int i = 0; i < 500; ++i, ++next) {
        float* f = &t.floats[next];
        tweens.To([f] { return *f; }, [f](float v) { *f = v; }, 1.f, 0.5f + 0.001f * i)
            .SetEase(kEases[i % 5])
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 200; ++i, ++next) {
        Vector3* p = &t.points[next];
        tweens.To([p] { return *p; }, [p](Vector3 v) { *p = v; }, Vector3{1, 2, 3}, 0.3f)
            .SetLoops(-1, LoopType::Restart);
    }
    for (int i = 0; i < 150; ++i, ++next) {
        Vector3* p = &t.points[next];
        tweens.Path([p] { return *p; }, [p](Vector3 v) { *p = v; }, Arc(i), 0.55f)
            .SetEase(Ease::Flash)
            .SetLoops(-1, LoopType::Restart);
    }
    int calls = 0;
    for (int i = 0; i < 150; ++i, ++next) {
        float* f = &t.floats[next % 1000];
        auto get = [f] { return *f; };
        auto set = [f](float v) { *f = v; };
        tweens.CreateSequence()
            .Insert(0.f, tweens.To(get, set, 1.f, 0.1f).SetEase(Ease::Linear))
            .Insert(0.f, tweens.To(get, set, 1.25f, 0.2f).SetLoops(2, LoopType::Yoyo))
            .Insert(0.6f, tweens.To(get, set, 0.f, 0.3f))
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1);
    }
    tweens.Update(0.f, 0.f);  // all started
}

void BM_TweenUpdate1000(benchmark::State& state) {
    TweenManager tweens;
    Targets targets;
    Fill(tweens, targets);
    for (auto _ : state) {
        tweens.Update(1.f / 60.f, 1.f / 60.f);
        benchmark::DoNotOptimize(targets.floats.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenUpdate1000)->Unit(benchmark::kMicrosecond);

// A busy payment: 8 coins launched along arcs every frame, each flying 0.5 s, so about 240
// are in flight while tweens are made and dropped every frame.
void BM_TweenCoinChurn(benchmark::State& state) {
    TweenManager tweens;
    std::vector<Vector3> coins(8);
    int landed = 0;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) {
            Vector3* c = &coins[i];
            tweens.Path([c] { return *c; }, [c](Vector3 v) { *c = v; }, Arc(i), 0.5f)
                .SetEase(Ease::Flash)
                .OnComplete([&landed] { ++landed; });
        }
        tweens.Update(1.f / 60.f, 1.f / 60.f);
    }
    benchmark::DoNotOptimize(landed);
    state.counters["inFlight"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_TweenCoinChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A tween as one would write it by hand around tweeny's easing: the bare minimum that moves
// a value, the baseline our tweens are held against.
struct BareTween {
    float* target;
    float start, end, duration, elapsed;
};

// The baseline: an endless out-quad tween written by hand around tweeny's easing, inlined into
// the timed loop as the code would be written there.
[[gnu::always_inline]] inline void StepBareTweens(std::vector<BareTween>& bareTweens, float dt) {
    for (BareTween& t : bareTweens) {
        t.elapsed += dt;
        if (t.elapsed >= t.duration) t.elapsed -= t.duration;
        *t.target = tweeny::easing::quadraticOut.run(t.elapsed / t.duration, t.start, t.end);
    }
}

// Our tween update against the bare one, per tween, interleaved in one run: 1,000 endless
// float tweens with the default ease (out-quad) writing into their targets. Ours write through
// a typed target (a plain field, as alphas, fills and transform scales are); the same tweens
// made with a getter and a setter are timed beside them (setter_per_bare). Each manager's
// tweens are made in a run of their own, so that neither pass warms the other's memory.
void BM_TweenAgainstBareTweeny(benchmark::State& state) {
    constexpr int kTweens = 1000;
    constexpr float kDt = 1.f / 60.f;
    TweenManager tweens, setterTweens;
    std::vector<float> ours(kTweens, 0.f), bySetter(kTweens, 0.f), bare(kTweens, 0.f);
    std::vector<BareTween> bareTweens;
    for (int i = 0; i < kTweens; ++i) {
        float duration = 0.5f + 0.001f * i;
        tweens.To(&ours[i], 1.f, duration).SetLoops(-1);
        bareTweens.push_back({&bare[i], 0.f, 1.f, duration, 0.f});
    }
    for (int i = 0; i < kTweens; ++i) {
        float duration = 0.5f + 0.001f * i;
        float* f = &bySetter[i];
        setterTweens.To([f] { return *f; }, [f](float v) { *f = v; }, 1.f, duration).SetLoops(-1);
    }
    tweens.Update(0.f, 0.f);  // all started
    setterTweens.Update(0.f, 0.f);
    double oursNs = 0, setterNs = 0, bareNs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        tweens.Update(kDt, kDt);
        auto t1 = std::chrono::steady_clock::now();
        StepBareTweens(bareTweens, kDt);
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        setterTweens.Update(kDt, kDt);
        auto t3 = std::chrono::steady_clock::now();
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        setterNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    benchmark::DoNotOptimize(ours.data());
    benchmark::DoNotOptimize(bySetter.data());
    benchmark::DoNotOptimize(bare.data());
    double per = static_cast<double>(state.iterations()) * kTweens;
    state.counters["ours_ns_per_tween"] = oursNs / per;
    state.counters["bare_ns_per_tween"] = bareNs / per;
    state.counters["setter_ns_per_tween"] = setterNs / per;
    state.counters["ours_per_bare"] = oursNs / bareNs;
    state.counters["setter_per_bare"] = setterNs / bareNs;
}
BENCHMARK(BM_TweenAgainstBareTweeny)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The same side by side with the eases of BM_TweenUpdate1000 in turn (linear, out-quad,
// out-back, in-out-sine, flash) and yoyo loops: typed tweens off the default ease take the
// records' general case (the whole ease curve, a switch on the ease). The bare tweens keep
// out-quad, so this is not like for like; it shows what other eases cost. Argument 0 turns the
// records off (every tween through TweenCore's general step), 1 leaves them on.
void BM_TweenMixedEasesAgainstBareTweeny(benchmark::State& state) {
    constexpr int kTweens = 1000;
    constexpr float kDt = 1.f / 60.f;
    constexpr Ease kEases[] = {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::InOutSine,
                               Ease::Flash};
    TweenManager tweens;
    tweens.UseRecords(state.range(0) != 0);
    std::vector<float> ours(kTweens, 0.f), bare(kTweens, 0.f);
    std::vector<BareTween> bareTweens;
    for (int i = 0; i < kTweens; ++i) {
        float duration = 0.5f + 0.001f * i;
        tweens.To(&ours[i], 1.f, duration).SetEase(kEases[i % 5]).SetLoops(-1, LoopType::Yoyo);
        bareTweens.push_back({&bare[i], 0.f, 1.f, duration, 0.f});
    }
    tweens.Update(0.f, 0.f);  // all started
    double oursNs = 0, bareNs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        tweens.Update(kDt, kDt);
        auto t1 = std::chrono::steady_clock::now();
        StepBareTweens(bareTweens, kDt);
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        bareNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    benchmark::DoNotOptimize(ours.data());
    benchmark::DoNotOptimize(bare.data());
    double per = static_cast<double>(state.iterations()) * kTweens;
    state.counters["ours_ns_per_tween"] = oursNs / per;
    state.counters["bare_ns_per_tween"] = bareNs / per;
    state.counters["ours_per_bare"] = oursNs / bareNs;
}
BENCHMARK(BM_TweenMixedEasesAgainstBareTweeny)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
