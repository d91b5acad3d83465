#pragma once
// Light: a directional light shining along its object's +Z. Lit materials
// take the first enabled light; with none they get the ambient colour and a
// default light from above and behind the camera's usual position.

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class Light : public Component {
public:
    Engine::Color Color = Engine::Color::White();
    float Intensity = 1.0f;

    template <class B>
    static void Describe(B& t) {
        t.Field("Color", &Light::Color);
        t.Field("Intensity", &Light::Intensity);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
