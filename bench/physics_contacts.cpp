// Cost of one trigger contact step with many resting colliders and a few moving ones.
// The movers run along a line of trigger boxes (like obstacles along a track) and
// enter and leave them as they go.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"

namespace {

void BM_ContactStep(benchmark::State& state) {
    Engine::Testing::World world;
    const long long statics = state.range(0);
    const long long movers = state.range(1);
    for (long long i = 0; i < statics; ++i) {
        auto& o = world.CreateObject("obstacle");
        o.GetTransform().SetPosition({i % 2 ? 2.0f : -2.0f, 2, 10.0f * float(i + 1)});
        auto& box = o.AddComponent<Engine::BoxCollider>();
        box.SetSize({2, 4, 2});
        box.SetIsTrigger(true);
    }
    std::vector<Engine::SceneObject*> moving;
    for (long long i = 0; i < movers; ++i) {
        auto& o = world.CreateObject("runner");
        o.AddComponent<Engine::BoxCollider>().SetSize({2, 8, 2});
        moving.push_back(&o);
    }
    auto& physics = world.GetRuntime().GetService<Engine::PhysicsWorld>();
    for (int i = 0; i < Engine::PhysicsWorld::kRestFrames + 2; ++i) physics.Step();

    const float length = 10.0f * float(statics + 1);
    float z = 0;
    for (auto _ : state) {
        z += 0.25f;
        if (z > length) z = 0;
        for (std::size_t k = 0; k < moving.size(); ++k)
            moving[k]->GetTransform().SetPosition({k % 2 ? 2.0f : -2.0f, 4, z + float(k) * 3});
        physics.Step();
    }
    state.counters["resting"] = double(physics.StaticCount());
}

}  // namespace

BENCHMARK(BM_ContactStep)
    ->Args({20, 1})
    ->Args({200, 1})
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->Args({20000, 4})
    ->Args({200000, 4})
    ->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
