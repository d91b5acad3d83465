#include "game/SliceSplashes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/Character.h"
#include "game/MassSpawner.h"

namespace TheGame {

namespace {

// A small xorshift, so the blobs do not depend on (or move) the engine's generator.
struct Blobs {
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state >> 8) / float(1u << 24);
    }
};

// A splat: a round blot with a few droplets around it, in `color`, clear elsewhere.
Engine::Texture2D& MakeSplat(int size, const Engine::Color& color, std::uint32_t seed) {
    Blobs rng{seed * 2654435761u | 1u};
    struct Disc {
        float x, y, r;
    };
    const float c = float(size) * 0.5f;
    std::vector<Disc> discs{{c, c, float(size) * (0.28f + 0.08f * rng.Next())}};
    for (int i = 0; i < 4; ++i) {
        const float a = 6.2831853f * rng.Next(), d = float(size) * (0.25f + 0.18f * rng.Next());
        discs.push_back({c + d * std::cos(a), c + d * std::sin(a), float(size) * (0.06f + 0.08f * rng.Next())});
    }
    Engine::Texture2D& tex = Engine::Texture2D::New(size, size, Engine::TextureFormat::ARGB32, false, "Splat");
    std::vector<Engine::Color32> px(std::size_t(size * size));
    const Engine::Color32 ink = Engine::Color32::From({color.r * 0.9f, color.g * 0.9f, color.b * 0.9f, 1});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (const Disc& d : discs) {
                const float dx = float(x) + 0.5f - d.x, dy = float(y) + 0.5f - d.y;
                if (dx * dx + dy * dy <= d.r * d.r) {
                    px[std::size_t(y * size + x)] = ink;
                    break;
                }
            }
    tex.SetPixels32(px);
    tex.Apply();
    return tex;
}

}  // namespace

void SliceSplashes::OnCreate() {
    _splats.clear();
    const int size = std::clamp(SplatPixels, 2, 128);
    for (std::size_t i = 0; i < Palette.size(); ++i) {
        auto& set = _splats.emplace_back();
        const Engine::Color color = Palette[i] ? Palette[i]->Color : Engine::Color::White();
        for (int v = 0; v < std::max(Variants, 1); ++v)
            set.push_back({&MakeSplat(size, color, std::uint32_t(i * 31 + std::size_t(v) + 1)), false, 1});
    }
}

void SliceSplashes::OnEnable() {
    _slices = Character::AnyPieceSliceStarted.Subscribe([this](Character& c, int i) { OnPieceSliceStarted(c, i); });
}

void SliceSplashes::OnDisable() { _slices.Reset(); }

void SliceSplashes::OnDestroy() {
    for (auto& set : _splats)
        for (auto& e : set)
            if (e.Value) Engine::Destroy(e.Value.Get());
    _splats.clear();
}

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
