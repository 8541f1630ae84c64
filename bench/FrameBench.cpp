#include <benchmark/benchmark.h>

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace {

class EmptyStep : public engine::Behaviour {
public:
    void OnFrame() override {}
};

// One whole frame of the runtime (input, the fixed steps due, frame, after-frame and
// end-of-frame steps) over 10,000 behaviours whose frame step does nothing.
void BM_FrameOf10000EmptyBehaviours(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Runtime runtime(&clock);
    engine::Scene& scene = runtime.LoadEmptyScene("Bench");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateObject("b").AddComponent<EmptyStep>();
    runtime.Frame(1.0 / 60.0);  // the starts
    for (auto _ : state) runtime.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOf10000EmptyBehaviours)->Arg(10000);

}  // namespace
