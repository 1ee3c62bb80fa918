// One scheduler pass over 50 live items, the size of the game's busiest moments (window
// animations, effect clean-ups, ad retries and the level timers all at once).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/InvokeFunc.h"
#include "engine/Clock.h"

namespace {

using game::InvokeFunc;

constexpr int kItems = 50;

// Adds the items, lets them join, runs the benchmark, then takes them out again so the next
// benchmark starts from empty tables.
template <typename Body>
void withItems(int dueItems, Body body) {
    std::vector<int> ids;
    static int sink = 0;
    for (int i = 0; i < kItems; ++i) {
        const bool due = i < dueItems;
        // Due items repeat without end with no delay, so every pass calls them.
        ids.push_back(InvokeFunc::AddInvokeFunc(
            due ? 0.0f : 1e6f, [] { ++sink; }, due ? 0 : 1));
    }
    InvokeFunc::HandleInvokeFuncs();
    body();
    for (int id : ids) InvokeFunc::RemoveInvokeFunc(id);
    InvokeFunc::HandleInvokeFuncs();
    benchmark::DoNotOptimize(sink);
}

void BM_SchedulerPass(benchmark::State& state) {
    const int due = static_cast<int>(state.range(0));
    const bool systemClock = state.range(1) != 0;
    if (systemClock) {
        engine::Clock::useSystem();
    } else {
        engine::Clock::useVirtual(1'700'000'000.0);
    }
    withItems(due, [&] {
        for (auto _ : state) InvokeFunc::HandleInvokeFuncs();
    });
    state.SetLabel(std::string(systemClock ? "system clock" : "virtual clock") + ", " + std::to_string(due) +
                   " of 50 due");
}
BENCHMARK(BM_SchedulerPass)
    ->ArgNames({"due", "sysclock"})
    ->Args({0, 1})
    ->Args({5, 1})
    ->Args({0, 0})
    ->Args({5, 0});

void BM_SchedulerAddWith50Live(benchmark::State& state) {
    engine::Clock::useVirtual(1'700'000'000.0);
    withItems(0, [&] {
        for (auto _ : state) {
            const int id = InvokeFunc::AddInvokeFunc(1.0f, [] {});
            InvokeFunc::RemoveInvokeFunc(id);  // cancelled before it joins: the tables stay at 50
        }
    });
}
BENCHMARK(BM_SchedulerAddWith50Live);

}  // namespace
