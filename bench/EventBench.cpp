/*
 * Times one int sent to a list of handlers through two event types, so that their dispatch costs
 * can be compared. Each benchmark sizes its counters before registering pointers to them, because
 * growing the vector afterwards would leave the event holding dangling addresses. Throughput
 * counts handler calls, not raises: one pass over 100 handlers is 100 items.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/BindableEvent.h"

namespace {

struct Counter {
    int total = 0;
    void Add(int v) { total += v; }
};

void BM_EventRaiseWith100Handlers(benchmark::State& state) {
    engine::Event<int> changed;
    std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
    for (Counter& c : counters) changed.Add(&c, &Counter::Add);
    for (auto _ : state) changed.Raise(1);
    benchmark::DoNotOptimize(counters.front().total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventRaiseWith100Handlers)->Arg(100);

// The inspector-bindable event with the same number of run-time listeners.
void BM_BindableEventInvokeWith100Listeners(benchmark::State& state) {
    engine::BindableEvent<int> clicked;
    std::vector<Counter> counters(static_cast<size_t>(state.range(0)));
    for (Counter& c : counters) clicked.AddListener(&c, &Counter::Add);
    for (auto _ : state) clicked.Invoke(1);
    benchmark::DoNotOptimize(counters.front().total);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BindableEventInvokeWith100Listeners)->Arg(100);

}  // namespace
