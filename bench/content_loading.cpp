// Building one object from content: cost per listed component, for one object
// listing N components (reported as big-O: building stays linear in N).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/content/ContentLoader.h"
#include "engine/testing/World.h"

namespace {

// A component with a single int, so that the measured time is mostly the loader's. Describe links
// the JSON key to the member.
class Plain : public Engine::Component {
public:
    int value = 0;
    template <class B>
    static void Describe(B& t) {
        t.Field("value", &Plain::value);
    }
};

// The comma goes before every entry but the first, so n = 0 still gives valid JSON with an empty
// list.
std::string SceneWithComponents(long long n) {
    std::string json = R"({"objects": [{"name": "Many", "components": [)";
    for (long long i = 0; i < n; ++i) json += std::string(i ? "," : "") + R"({"type": "Plain", "fields": {"value": 1}})";
    return json + "]}]}";
}

// The world and the text are made once, outside the timed loop; each iteration reads the whole
// text again.
void BM_BuildObjectWithComponents(benchmark::State& state) {
    Engine::Testing::World world({.registerTypes = [](Engine::Registry& r) { r.Type<Plain>(); }});
    const std::string json = SceneWithComponents(state.range(0));
    for (auto _ : state) {
        auto scene = Engine::ContentLoader::ReadSceneText(world.GetRuntime(), json, "bench.json");
        benchmark::DoNotOptimize(scene);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Runs sizes 256, 1024, 4096 and 16384, the points the complexity fit is made from.
BENCHMARK(BM_BuildObjectWithComponents)->RangeMultiplier(4)->Range(256, 16384)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
