#pragma once
// MeshRenderer: draws a built-in mesh at its object's transform, shaded by
// its Material, or by its inline Color (lit) when it has none. A colour
// with alpha below 1 draws blended, sorted as the Renderer base says.
//
// Built-in meshes, in object space:
//   Cube   1 x 1 x 1, centred
//   Plane  10 x 10 in XZ, facing +Y
//   Quad   1 x 1 in XY, facing -Z (towards a camera looking along +Z)

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Engine {

enum class BuiltinMesh { Cube, Plane, Quad };
constexpr auto EnumMembers(BuiltinMesh) {
    return std::to_array<Engine::EnumMember<BuiltinMesh>>(
        {{"Cube", BuiltinMesh::Cube}, {"Plane", BuiltinMesh::Plane}, {"Quad", BuiltinMesh::Quad}});
}

class MeshRenderer : public Renderer {
public:
    BuiltinMesh Mesh = BuiltinMesh::Cube;
    Ref<Engine::Material> Material;
    Engine::Color Color = Engine::Color::White();
    // Inline colour only: draw without lighting.
    bool Unlit = false;

    // The colour and shader the renderer uses.
    Engine::Color EffectiveColor() const { return Material ? Material->Color : Color; }
    MaterialShader EffectiveShader() const {
        if (Material) {
            const MaterialShader s = Material->Shader;
            const bool unlit = s == MaterialShader::Unlit || s == MaterialShader::Transparent || s == MaterialShader::Additive;
            return unlit ? MaterialShader::Unlit : MaterialShader::Lit;
        }
        return Unlit ? MaterialShader::Unlit : MaterialShader::Lit;
    }

    template <class B>
    static void Describe(B& t) {
        Renderer::Describe(t);
        t.Field("Mesh", &MeshRenderer::Mesh);
        t.Field("Material", &MeshRenderer::Material);
        t.Field("Color", &MeshRenderer::Color);
        t.Field("Unlit", &MeshRenderer::Unlit);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
