/*
 * Tells the registry which render enums and types exist and under which names. An enum is given as
 * pairs of a spelled name and its value, a type as a template argument with its name beside it.
 * The function keeps no state of its own, so the registry passed in holds the whole result.
 */
#include "engine/render/RegisterRender.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

void RegisterRender(Registry& registry) {
    // The names are strings written out by hand: renaming an enumerator in C++ leaves its
    // registered name as it was, and a new one needs its own pair here.
    registry.Enum<MaterialShader>("MaterialShader", {{"Lit", MaterialShader::Lit},
                                                     {"Unlit", MaterialShader::Unlit},
                                                     {"GradientSky", MaterialShader::GradientSky},
                                                     {"Transparent", MaterialShader::Transparent},
                                                     {"Additive", MaterialShader::Additive}});
    registry.Enum<FilterMode>("FilterMode",
                              {{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}, {"Trilinear", FilterMode::Trilinear}});
    // The entry type goes in ahead of SortingLayers, whose Layers list is made of such entries.
    registry.Type<SortingLayerEntry>("SortingLayerEntry");
    registry.Type<SortingLayers>("SortingLayers");
    registry.Enum<BuiltinMesh>("BuiltinMesh",
                               {{"Cube", BuiltinMesh::Cube}, {"Plane", BuiltinMesh::Plane}, {"Quad", BuiltinMesh::Quad}});
    registry.Enum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                         {"SolidColor", CameraClearFlags::SolidColor},
                                                         {"Depth", CameraClearFlags::Depth},
                                                         {"Nothing", CameraClearFlags::Nothing}});
    registry.Type<Material>("Material");
    registry.Type<Camera>("Camera");
    // Renderer describes the sorting fields itself and goes in ahead of the components built on
    // it.
    registry.Type<Renderer>("Renderer");
    registry.Type<MeshRenderer>("MeshRenderer");
    registry.Type<Light>("Light");
    registry.Type<RenderSettings>("RenderSettings");
    registry.Type<SpriteRenderer>("SpriteRenderer");
    registry.Type<ParticleSystemRenderer>("ParticleSystemRenderer");
}

}  // namespace Engine
