#pragma once
// LevelInfo: one entry of the level list, edited in the level library asset.

#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace TheGame {

struct LevelInfo {
    // The level's scene content; may be empty.
    Engine::Ref<Engine::Template> LevelTemplate;
    // Becomes the scene's sky, also when empty.
    Engine::Ref<Engine::Material> SkyboxMaterial;

    template <class B>
    static void Describe(B& t) {
        t.Field("LevelTemplate", &LevelInfo::LevelTemplate);
        t.Field("SkyboxMaterial", &LevelInfo::SkyboxMaterial);
    }
};

}  // namespace TheGame
