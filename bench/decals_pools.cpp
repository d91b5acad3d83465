// Decal stamping and pooled effects.
//
// StampDecals/<blit>: 1,000 stamps of 16 x 16 textures at random points of a
// 512 x 512 canvas, queued and drawn in one frame (the frame's own cost is
// in it). blit 0: the plain composite; 1: through a blending material, which
// composites the whole decal layer once per stamp. Goal: under 2 ms for 0.
//
// SpawnAndReturnPooled: 10,000 effects taken from the MassSpawner and sent
// back, after a preload. The "allocs" counter is heap allocations per
// 10,000 (operator new counted in this program): 0 once preloaded.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/twod/DecalsCanvas.h"
#include "framework/twod/VFXParticles.h"
#include "game/MassSpawner.h"
#include "game/Register.h"

// Counting replacements of the global allocation functions; GCC cannot tell
// that these malloc and free calls pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Engine;

void StampDecals(benchmark::State& state) {
    Testing::World world({.registerTypes = [](Registry& r) { Varrow::Register(r); }});
    SceneObject& object = world.CreateObject("Canvas");
    object.SetActive(false);
    auto& canvas = object.AddComponent<Varrow::TwoD::DecalsCanvas>();
    canvas.Size = {16, 16};
    canvas.PixelsPerUnit = 32;
    canvas.TargetSpriteRenderer = &object.AddComponent<SpriteRenderer>();
    if (state.range(0)) canvas.BlitMaterial = &Material::Create("Over", Color::White(), MaterialShader::Transparent);
    object.SetActive(true);
    world.Step();
    Texture2D& splat = Texture2D::New(16, 16);
    splat.Fill({200, 30, 40, 255});
    Random::InitState(1);
    std::vector<Vector2> points(1000);
    for (Vector2& p : points) p = {Random::Range(-8.0f, 8.0f), Random::Range(-8.0f, 8.0f)};
    for (auto _ : state) {
        for (const Vector2& p : points) canvas.Paint({Ref<Texture>(&splat), p});
        world.Step();
    }
    state.counters["passes"] = double(canvas.PassCount());
}
BENCHMARK(StampDecals)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SpawnAndReturnPooled(benchmark::State& state) {
    Testing::World world({.registerTypes = [](Registry& r) {
        Varrow::Register(r);
        TheGame::Register(r);
    }});
    Scene& scene = world.LoadSceneJson(R"({"name": "Bench", "objects": [
        {"name": "Splash", "active": false, "components": [{"type": "VFXParticles"}]},
        {"name": "Spawner", "components": [{"type": "MassSpawner", "fields": {"Preload": [
            {"Template": {"component": "Splash", "type": "VFXParticles"}, "Count": 16}]}}]}]})");
    world.Step();
    auto* spawner = TheGame::MassSpawner::Instance();
    auto* splash = scene.Find("Splash")->GetComponent<Varrow::TwoD::VFXParticles>();
    // One round to settle the lists the engine keeps of enabled components.
    for (int i = 0; i < 16; ++i) spawner->Spawn(*splash)->ReturnToPool();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load();
        for (int i = 0; i < 10000; ++i) spawner->Spawn(*splash)->ReturnToPool();
        allocations += g_allocations.load() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(SpawnAndReturnPooled)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
