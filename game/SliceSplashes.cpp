/*
 * Bursts a coloured splash where a piece is cut, with splat textures prepared in advance. OnCreate
 * builds one texture set per palette entry, and each slice event then picks a set through
 * PaletteIndex, takes a splash from the spawner and sets its textures, colour and position. Sets
 * and palette share indices, so Palette must not grow or be reordered after creation. The
 * component listens only while enabled.
 */
#include "game/SliceSplashes.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/Character.h"
#include "game/MassSpawner.h"
#include "game/SplatTexture.h"

namespace TheGame {


void SliceSplashes::OnCreate() {
    _splats.clear();
    const int size = std::clamp(SplatPixels, 2, 128);
    for (std::size_t i = 0; i < Palette.size(); ++i) {
        auto& set = _splats.emplace_back();
        // A null entry still gets a set, in white, so later indices stay aligned.
        const Engine::Color color = Palette[i] ? Palette[i]->Color : Engine::Color::White();
        // Seeds differ per entry and variant: entry 1, variant 2 gives 31 + 2 + 1 = 34. Beyond 31
        // variants, neighbouring entries would share seeds.
        for (int v = 0; v < std::max(Variants, 1); ++v)
            set.push_back({&MakeSplat(size, color, std::uint32_t(i * 31 + std::size_t(v) + 1)), false, 1});
    }
}

void SliceSplashes::OnEnable() {
    _slices = Character::AnyPieceSliceStarted.Subscribe([this](Character& c, int i) { OnPieceSliceStarted(c, i); });
}

void SliceSplashes::OnDisable() { _slices.Reset(); }

// The textures made in OnCreate belong to this component, so it destroys them itself.
void SliceSplashes::OnDestroy() {
    for (auto& set : _splats)
        for (auto& e : set)
            if (e.Value) Engine::Destroy(e.Value.Get());
    _splats.clear();
}

// The same material wins at once, even after a closer colour; otherwise the smallest summed r, g,
// b difference does, ignoring alpha. Ties keep the earlier entry: (1, 0.5, 0) is 0.5 from both red
// and yellow (1, 1, 0). With no usable entry the result is 0.
std::size_t SliceSplashes::PaletteIndex(const Engine::Color& color, const Engine::Material* material) const {
    std::size_t best = 0;
    float bestDistance = 1e9f;
    for (std::size_t i = 0; i < Palette.size(); ++i) {
        const Engine::Material* m = Palette[i].Get();
        if (!m) continue;
        if (m == material) return i;
        const float d = std::abs(m->Color.r - color.r) + std::abs(m->Color.g - color.g) + std::abs(m->Color.b - color.b);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void SliceSplashes::OnPieceSliceStarted(Character& character, int index) {
    MassSpawner* spawner = MassSpawner::Instance();
    // An empty _splats must stop here, since PaletteIndex would still return 0.
    if (!spawner || !Splash || _splats.empty() || index < 0 || std::size_t(index) >= character.Pieces.size()) return;
    Engine::SceneObject* piece = character.Pieces[std::size_t(index)].PieceRoot.Get();
    if (!piece) return;
    const auto* renderer = piece->GetComponent<Engine::MeshRenderer>();
    const Engine::Color color = renderer ? renderer->EffectiveColor() : Engine::Color::White();
    const std::size_t k = PaletteIndex(color, renderer ? renderer->Material.Get() : nullptr);
    PaintSplash* splash = spawner->Spawn(*Splash);
    if (!splash) return;
    // Woken, it emits at the particle step of this frame: from here, in this colour.
    splash->DecalPainter.Textures.Values = _splats[k];
    if (splash->CachedParticleSystem) splash->CachedParticleSystem->StartColor = color;
    splash->GetTransform().SetPosition(piece->GetTransform().Position());
}

}  // namespace TheGame
