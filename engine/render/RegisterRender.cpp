#include "engine/render/RegisterRender.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

void RegisterRender(Registry& registry) {
    registry.Enum<MaterialShader>("MaterialShader", {{"Lit", MaterialShader::Lit},
                                                     {"Unlit", MaterialShader::Unlit},
                                                     {"GradientSky", MaterialShader::GradientSky}});
    registry.Enum<BuiltinMesh>("BuiltinMesh",
                               {{"Cube", BuiltinMesh::Cube}, {"Plane", BuiltinMesh::Plane}, {"Quad", BuiltinMesh::Quad}});
    registry.Enum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                         {"SolidColor", CameraClearFlags::SolidColor},
                                                         {"Depth", CameraClearFlags::Depth},
                                                         {"Nothing", CameraClearFlags::Nothing}});
    registry.Type<Material>("Material");
    registry.Type<Camera>("Camera");
    registry.Type<PostProcessEffects>("PostProcessEffects");
    registry.Type<MeshRenderer>("MeshRenderer");
    registry.Type<Light>("Light");
    registry.Type<RenderSettings>("RenderSettings");
    registry.Type<SpriteRenderer>("SpriteRenderer");
}

}  // namespace Engine
