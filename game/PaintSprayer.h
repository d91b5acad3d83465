#pragma once
// PaintSprayer: every Interval seconds takes a splash from the MassSpawner,
// puts it at this object and gives it the painter of the PaintDecalComponent
// on this object. An empty painter is filled, when the component is created,
// with Variants splats of Color, SplatPixels wide. (The gallery's paint wall.)

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "framework/twod/PaintDecalComponent.h"
#include "framework/twod/VFXParticles.h"

namespace TheGame {

class PaintSprayer : public Engine::Component {
public:
    Engine::Ref<Varrow::TwoD::VFXParticles> Splash;
    float Interval = 1;
    Engine::Color Color{0.93f, 0.22f, 0.20f, 1};
    int Variants = 3;
    int SplatPixels = 12;

    template <class B>
    static void Describe(B& t) {
        t.Field("Splash", &PaintSprayer::Splash);
        t.Field("Interval", &PaintSprayer::Interval);
        t.Field("Color", &PaintSprayer::Color);
        t.Field("Variants", &PaintSprayer::Variants);
        t.Field("SplatPixels", &PaintSprayer::SplatPixels);
        t.template Requires<Varrow::TwoD::PaintDecalComponent>();
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    float _wait = 0;
    std::vector<Engine::Ref<Engine::Texture2D>> _made;
};

}  // namespace TheGame
