#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A runtime with a tween system and an empty scene; tweens made before Started() begin
// counting at its frame, and each iteration is then one tween update alone.
struct TweenBench {
    TweenBench() : runtime(&clock) {
        runtime.AddSystem(&tweens);
        scene = &runtime.LoadEmptyScene("Bench");
    }
    void Started() { runtime.Frame(kFrame); }

    engine::TweenSystem tweens;
    engine::ManualClock clock;
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
};

void BM_TweenUpdate1000Floats(benchmark::State& state) {
    TweenBench b;
    float sink = 0;
    for (int i = 0; i < state.range(0); ++i) engine::Tween::Float(0, 1, 1e6f, [&sink](float v) { sink += v; });
    b.Started();
    for (auto _ : state) b.tweens.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate1000Floats)->Arg(1000);

void BM_TweenUpdate1000Moves(benchmark::State& state) {
    TweenBench b;
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject& o = b.scene->CreateObject("o");
        engine::Tween::Move(o.GetTransform(), {100, 0, static_cast<float>(i)}, 1e6f);
    }
    b.Started();
    for (auto _ : state) b.tweens.Update(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate1000Moves)->Arg(1000);

// 250 patrols of four parts on a leg (walk callback, move, joined turn, idle callback).
void BM_TweenUpdate1000SequenceParts(benchmark::State& state) {
    TweenBench b;
    for (int i = 0; i < state.range(0) / 4; ++i) {
        engine::Transform& t = b.scene->CreateObject("guard").GetTransform();
        engine::Sequence seq = engine::Sequence::Create();
        seq.AppendCallback([] {}).Append(engine::Tween::Move(t, {10, 0, 0}, 1e5f));
        seq.Join(engine::Tween::LookAt(t, {10, 0, 0}, 1e5f)).AppendCallback([] {});
        seq.SetEase(engine::Ease::Linear).SetLoops(-1);
    }
    b.Started();
    for (auto _ : state) b.tweens.Update(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate1000SequenceParts)->Arg(1000);

// Steady churn: every frame 100 delayed calls fire and 100 new ones start, so slots are
// reused and the pool does not grow.
void BM_TweenChurn100DelayedCallsAFrame(benchmark::State& state) {
    TweenBench b;
    int fired = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) engine::Tween::DelayedCall(0, [&fired] { ++fired; });
        b.runtime.Frame(kFrame);
    }
    benchmark::DoNotOptimize(fired);
    state.counters["slots"] = static_cast<double>(b.tweens.Capacity());
}
BENCHMARK(BM_TweenChurn100DelayedCallsAFrame);

}  // namespace
