/*
 * Builds materials in code and hands them to the current AssetDatabase. Both CreateSky overloads
 * go through Create, so each material is registered once.
 */
#include "engine/render/Material.h"

#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetDatabase.h"

namespace Engine {

Material& Material::Create(const std::string& name, Engine::Color color, MaterialShader shader) {
    auto m = std::make_unique<Material>();
    m->SetName(name);
    m->Color = color;
    m->Shader = shader;
    // Ownership moves to the database here, so the reference it returns is used from now on.
    return static_cast<Material&>(AssetDatabase::Current().Add(std::move(m)));
}

Material& Material::CreateSky(const std::string& name, Engine::Color top, Engine::Color bottom) {
    Material& m = Create(name, Engine::Color::White(), MaterialShader::GradientSky);
    m.TopColor = top;
    m.BottomColor = bottom;
    m.ThreeColors = false;
    return m;
}

Material& Material::CreateSky(const std::string& name, Engine::Color top, Engine::Color middle, Engine::Color bottom) {
    // The two-colour call clears ThreeColors, so it is set afterwards.
    Material& m = CreateSky(name, top, bottom);
    m.MiddleColor = middle;
    m.ThreeColors = true;
    return m;
}

}  // namespace Engine
