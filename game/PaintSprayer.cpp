/*
 * Sprays pooled splashes on a timer, lending each one this object's painter. Textures are made
 * only when the painter came without any, and those are destroyed with the component.
 */
#include "game/PaintSprayer.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/core/Time.h"
#include "game/MassSpawner.h"
#include "game/SplatTexture.h"

namespace TheGame {

void PaintSprayer::OnCreate() {
    auto* painter = GetComponent<Varrow::TwoD::PaintDecalComponent>();
    if (!painter || !painter->Painter.Textures.Values.empty()) return;
    for (int v = 0; v < std::max(Variants, 1); ++v) {
        Engine::Texture2D& t = MakeSplat(std::clamp(SplatPixels, 2, 128), Color, std::uint32_t(v + 7));
        // Remembers the textures made here, so OnDestroy leaves alone those the painter was set up
        // with.
        _made.emplace_back(&t);
        painter->Painter.Textures.Values.push_back({&t, false, 1});
    }
}

void PaintSprayer::OnUpdate() {
    _wait -= Engine::Time::DeltaTime();
    if (_wait > 0) return;
    // The floor of 0.05 s caps an Interval of 0 at 20 splashes a second. It is set before the
    // checks, so a missing spawner or splash is retried only after a full wait.
    _wait = std::max(Interval, 0.05f);
    MassSpawner* spawner = MassSpawner::Instance();
    auto* painter = GetComponent<Varrow::TwoD::PaintDecalComponent>();
    if (!spawner || !Splash || !painter) return;
    Varrow::TwoD::VFXParticles* splash = spawner->Spawn(*Splash);
    if (!splash) return;
    // Assigned on every spawn, since a pooled splash may have been used before with another
    // painter.
    splash->DecalPainter = painter->Painter;
    splash->GetTransform().SetPosition(GetTransform().Position());
}

void PaintSprayer::OnDestroy() {
    for (auto& t : _made)
        if (t) Engine::Destroy(t.Get());
}

}  // namespace TheGame
