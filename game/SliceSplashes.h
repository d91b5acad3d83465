#pragma once
// SliceSplashes: when a piece starts to shrink at a cutter, a PaintSplash
// taken from the MassSpawner bursts from the piece in its colour, and its
// particles paint splats of that colour on the track.
//
// The splat textures are made when the component is created: Variants
// blobs of SplatPixels x SplatPixels for each material of Palette. A piece
// whose material is not in the palette takes the nearest colour. Nothing is
// created while playing: the spawner's preload holds the splashes.

#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Notification.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "framework/RandomisedSet.h"
#include "game/PaintSplash.h"

namespace TheGame {

class Character;

class SliceSplashes : public Engine::Component {
public:
    Engine::Ref<PaintSplash> Splash;
    std::vector<Engine::Ref<Engine::Material>> Palette;
    int Variants = 3;
    int SplatPixels = 12;

    // The splat textures of palette entry i (after creation).
    const std::vector<Varrow::RandomisedSetEntry<Engine::Ref<Engine::Texture2D>>>& Splats(std::size_t i) const {
        return _splats.at(i);
    }

    template <class B>
    static void Describe(B& t) {
        t.Field("Splash", &SliceSplashes::Splash);
        t.Field("Palette", &SliceSplashes::Palette);
        t.Field("Variants", &SliceSplashes::Variants);
        t.Field("SplatPixels", &SliceSplashes::SplatPixels);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPieceSliceStarted(Character& character, int index);
    std::size_t PaletteIndex(const Engine::Color& color, const Engine::Material* material) const;

    std::vector<std::vector<Varrow::RandomisedSetEntry<Engine::Ref<Engine::Texture2D>>>> _splats;
    Engine::ScopedSubscription _slices;
};

}  // namespace TheGame
