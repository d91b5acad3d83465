// Per-frame cost of N enabled components with an update hook.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"

namespace {

class Spinner : public Engine::Component {
public:
    float angle = 0;

protected:
    void OnUpdate() override { angle += Engine::Time::DeltaTime(); }
};

void BM_FrameLoop(benchmark::State& state) {
    Engine::Testing::World world;
    const long long n = state.range(0);
    // Ten components per object, as a scene with several behaviours per object has.
    for (long long i = 0; i < n; i += 10) {
        auto& o = world.CreateObject("o");
        for (long long k = i; k < std::min(n, i + 10); ++k) o.AddComponent<Spinner>();
    }
    world.Step(2);
    for (auto _ : state) world.GetRuntime().Step();
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FrameLoop)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
