#pragma once
// RenderSettings: a scene's look: the sky material that cameras clearing to
// the sky draw, and the ambient light of lit materials. One per scene: put
// the component on any object in the scene file, or from code use
//
//   RenderSettings::For(scene).Skybox = &Material::CreateSky("Sky", top, bottom);
//
// The renderer uses the active scene's settings; a scene without any gets
// the defaults (a built-in two-colour sky).

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine {

class Scene;

class RenderSettings : public Component {
public:
    Ref<Material> Skybox;
    Engine::Color AmbientColor{0.45f, 0.45f, 0.50f, 1};

    // The scene's settings, added on a new "RenderSettings" object if it has none.
    static RenderSettings& For(Scene& scene);
    // The scene's settings, or null.
    static RenderSettings* Find(const Scene& scene);

    template <class B>
    static void Describe(B& t) {
        t.Field("Skybox", &RenderSettings::Skybox);
        t.Field("AmbientColor", &RenderSettings::AmbientColor);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
