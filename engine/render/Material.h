#pragma once
// Material: how a surface is shaded. A data asset (content/assets/*.json or
// made in code with Material::Create) so several renderers can share one.
//
//   Lit          colour x (ambient + directional light), Lambert
//   Unlit        the colour as it is
//   GradientSky  the sky of RenderSettings: bottom -> (middle) -> top by the
//                view direction's height; ThreeColors adds the middle band
//   Transparent  for blits: the source, tinted by Color, over the target
//                by its alpha (on a mesh: unlit)
//   Additive     for blits: the tinted source added to the target

#include <string>

#include "engine/content/DataAsset.h"
#include "engine/core/Color.h"
#include "engine/reflect/EnumInfo.h"

namespace Engine {

enum class MaterialShader { Lit, Unlit, GradientSky, Transparent, Additive };
constexpr auto EnumMembers(MaterialShader) {
    return std::to_array<Engine::EnumMember<MaterialShader>>({{"Lit", MaterialShader::Lit},
                                                              {"Unlit", MaterialShader::Unlit},
                                                              {"GradientSky", MaterialShader::GradientSky},
                                                              {"Transparent", MaterialShader::Transparent},
                                                              {"Additive", MaterialShader::Additive}});
}

class Material : public DataAsset {
public:
    MaterialShader Shader = MaterialShader::Lit;
    Engine::Color Color = Engine::Color::White();
    // Gradient sky colours (GradientSky only).
    Engine::Color TopColor{0.32f, 0.55f, 0.86f, 1};
    Engine::Color MiddleColor{0.75f, 0.85f, 0.95f, 1};
    Engine::Color BottomColor{0.93f, 0.93f, 0.90f, 1};
    bool ThreeColors = false;
    // Sharpness of the bands: 1 is linear in the view direction's height.
    float Exponent = 1.0f;

    // A material owned by the running engine's asset database.
    static Material& Create(const std::string& name, Engine::Color color = Engine::Color::White(),
                            MaterialShader shader = MaterialShader::Lit);
    // A two- or three-colour gradient sky material.
    static Material& CreateSky(const std::string& name, Engine::Color top, Engine::Color bottom);
    static Material& CreateSky(const std::string& name, Engine::Color top, Engine::Color middle, Engine::Color bottom);

    template <class B>
    static void Describe(B& t) {
        t.Field("Shader", &Material::Shader);
        t.Field("Color", &Material::Color);
        t.Field("TopColor", &Material::TopColor);
        t.Field("MiddleColor", &Material::MiddleColor);
        t.Field("BottomColor", &Material::BottomColor);
        t.Field("ThreeColors", &Material::ThreeColors);
        t.Field("Exponent", &Material::Exponent);
    }
};

}  // namespace Engine
