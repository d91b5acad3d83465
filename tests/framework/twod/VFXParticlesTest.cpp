/*
 * Runs a pooled particle effect against a wall canvas and checks its whole round trip: a pop plays
 * it, its particles' collisions stamp decals on the canvas, and it goes back to the pool once the
 * particles are gone. The fixture builds wall, template effect and pool, with one sleeping copy,
 * and the tests then pop copies and step the world. Further tests cover the sibling components the
 * effect adds, its return when disabled, and the sorting it takes from a parent.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "framework/pools/ObjectPool.h"
#include "framework/twod/DecalsCanvas.h"
#include "framework/twod/VFXParticles.h"

using namespace Engine;
using Varrow::ObjectPool;
using Varrow::PoolableObject;
using Varrow::TwoD::DecalsCanvas;
using Varrow::TwoD::VFXParticles;

namespace {

// A wall canvas in the XY plane (4 x 4 units, 8 px per unit) with a box
// collider, and a pooled effect 2 units in front of it shooting at it.
struct SplashFixture {
    Testing::World world{{.step = 0.05, .registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    SceneObject& wall = world.CreateObject("Wall");
    // Members initialise in declaration order: the wall object must exist before MakeWall uses it,
    // and the template before the pool below is built from it.
    DecalsCanvas& canvas = MakeWall();
    SceneObject& source = world.CreateObject("Splash");
    VFXParticles& tpl = MakeEffect();
    SceneObject& holder = world.CreateObject("Pool");
    ObjectPool<PoolableObject<>> pool{tpl, &holder.GetTransform(), 1};

    DecalsCanvas& MakeWall() {
        // Inactive while it is put together, so that the canvas first becomes active with its
        // size, resolution and renderer already set.
        wall.SetActive(false);
        wall.AddComponent<BoxCollider>().SetSize({4, 4, 0.1f});
        auto& c = wall.AddComponent<DecalsCanvas>();
        c.Size = {4, 4};
        c.PixelsPerUnit = 8;
        c.TargetSpriteRenderer = &wall.AddComponent<SpriteRenderer>();
        wall.SetActive(true);
        return c;
    }
    VFXParticles& MakeEffect() {
        source.GetTransform().SetPosition({0, 0, -2});
        auto& v = source.AddComponent<VFXParticles>();
        // The particle system was not added here: adding VFXParticles brings it and fills this
        // reference at once.
        auto& ps = *v.CachedParticleSystem;
        ps.PlayOnAwake = false;
        ps.Stop(true);
        // No spread, so both particles fly the same line and hit the same point.
        ps.ConeAngle = 0;
        ps.StartSpeed = 10;
        ps.StartLifetime = 3;
        ps.Looping = false;
        ps.Duration = 0.01f;
        ps.SetRateOverTime(0);
        // With a rate of 0, this burst of two at time 0 is the sole source of particles.
        ps.Bursts = {{0, 2}};
        ps.CollisionEnabled = true;
        ps.SendCollisionMessages = true;
        // A hit takes the whole lifetime. Without this the particles would outlast the 6 steps
        // (0.3 s) the tests run, as they live 3 s.
        ps.LifetimeLoss = 1;
        Texture2D& dot = Texture2D::New(2, 2);
        dot.Fill({255, 0, 0, 255});
        v.DecalPainter.Textures.Values.push_back({&dot, true, 1});
        source.SetActive(false);
        return v;
    }
    int Painted() const {
        int n = 0;
        for (const Color32& c : canvas.CanvasTexture()->Pixels()) n += c.a != 0;
        return n;
    }
};

}  // namespace

TEST(VFXParticles, AddsItsSiblingsAndCachesThem) {
    SplashFixture f;
    EXPECT_EQ(f.tpl.CachedParticleSystem.Get(), f.source.GetComponent<ParticleSystem>());
    EXPECT_EQ(f.tpl.CachedChangeRendererSorting.Get(), f.source.GetComponent<Varrow::ChangeRendererSorting>());
    ASSERT_NE(f.source.GetComponent<ParticleSystemRenderer>(), nullptr);
    EXPECT_EQ(f.tpl.CachedChangeRendererSorting->CachedRenderer.Get(), f.source.GetComponent<ParticleSystemRenderer>());
}

TEST(VFXParticles, WokenEffectPaintsWhereItsParticlesHitThenReturnsToItsPool) {
    SplashFixture f;
    f.world.Step();
    auto& fx = static_cast<VFXParticles&>(f.pool.Pop());
    EXPECT_TRUE(fx.CachedParticleSystem->IsPlaying());
    EXPECT_EQ(f.pool.Count(), 0u);
    f.world.Step(6);  // 0.5 units a step: the wall is met in the fifth
    // Both particles hit the centre: one 2 x 2 stamp at pixel (16, 16).
    EXPECT_EQ(f.Painted(), 4);
    // The canvas is 4 * 8 = 32 pixels wide, so its centre is 16 and a 2 x 2 stamp covers 15 and 16
    // on both axes.
    EXPECT_EQ(f.canvas.CanvasTexture()->Pixel(15, 15), (Color32{255, 0, 0, 255}));
    // Their last particles gone, the system stopped and the effect went home.
    EXPECT_FALSE(fx.IsAwakened());
    EXPECT_FALSE(fx.GetSceneObject().ActiveSelf());
    EXPECT_EQ(f.pool.Count(), 1u);
}

TEST(VFXParticles, APooledCopyHasItsParticleRoomWhileItSleepsBeforeItsFirstPlay) {
    SplashFixture f;
    ASSERT_EQ(f.holder.GetTransform().ChildCount(), 1u);
    SceneObject& copy = f.holder.GetTransform().GetChild(0).GetSceneObject();
    ASSERT_FALSE(copy.ActiveSelf());
    const auto* system = copy.GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    // Capacity rather than size is checked: the room must be there before any particle is.
    EXPECT_GE(system->Particles().capacity(), std::size_t(system->MaxParticles));
}

TEST(VFXParticles, DoPaintOffStampsNothing) {
    SplashFixture f;
    // The fixture's pool already holds a copy made with painting on. The flag is changed first and
    // a second, empty pool is then built from the template, so its popped copy has painting off.
    f.tpl.DecalPainter.DoPaint = false;
    SceneObject& holder = f.world.CreateObject("Pool2");
    ObjectPool<PoolableObject<>> pool{f.tpl, &holder.GetTransform(), 0};
    f.world.Step();
    pool.Pop();
    f.world.Step(6);
    EXPECT_EQ(f.Painted(), 0);
    EXPECT_EQ(f.canvas.PassCount(), 0u);
    EXPECT_EQ(pool.Count(), 1u);
}

TEST(VFXParticles, DisabledWhileAwakeReturnsToItsPoolOnce) {
    SplashFixture f;
    auto& fx = static_cast<VFXParticles&>(f.pool.Pop());
    fx.GetSceneObject().SetActive(false);
    EXPECT_FALSE(fx.IsAwakened());
    EXPECT_EQ(f.pool.Count(), 1u);
    // Asleep, a disable sends nothing.
    fx.GetSceneObject().SetActive(true);
    // The object was activated directly, not popped, so the effect is not awakened. A second
    // return would make the count 2.
    fx.SetEnabled(false);
    EXPECT_EQ(f.pool.Count(), 1u);
    EXPECT_TRUE(f.world.Errors().empty());
}

TEST(VFXParticles, SetupParentsAndFollowsTheNearestRendererUp) {
    SplashFixture f;
    SceneObject& piece = f.world.CreateObject("Piece");
    auto& sprite = piece.AddComponent<SpriteRenderer>();
    sprite.SetSortingLayerID(4);
    sprite.SetSortingOrder(10);
    // The sprite sits on the socket's parent, so the search has to climb past the socket itself.
    SceneObject& socket = f.world.CreateObject("Socket", &piece.GetTransform());
    auto& fx = static_cast<VFXParticles&>(f.pool.Pop());
    fx.CachedChangeRendererSorting->Offset = 1;
    fx.Setup(socket);
    EXPECT_EQ(fx.GetTransform().Parent(), &socket.GetTransform());
    auto* own = fx.GetSceneObject().GetComponent<ParticleSystemRenderer>();
    EXPECT_EQ(own->SortingLayerID(), 4);
    // The sprite's order 10 plus the offset 1.
    EXPECT_EQ(own->SortingOrder(), 11);
}
