/*
 * Finds or creates a scene's settings by walking its objects, and keeps enabled settings listed in
 * the RenderWorld. The search does not use that list, which is why it also finds settings on
 * inactive objects.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

void RenderSettings::OnEnable() { RenderWorld::Join(RenderWorld::Current().settings, *this); }
void RenderSettings::OnDisable() { RenderWorld::Leave(RenderWorld::Current().settings, *this); }

namespace {

// Depth first, active or not, without a list: the renderer asks every frame.
RenderSettings* FindIn(const SceneObject& object) {
    // The object is checked before its children, so settings on a parent win over settings further
    // down.
    if (RenderSettings* s = object.GetComponent<RenderSettings>()) return s;
    for (Transform* child : object.GetTransform().Children())
        if (RenderSettings* s = FindIn(child->GetSceneObject())) return s;
    return nullptr;
}

}  // namespace

RenderSettings* RenderSettings::Find(const Scene& scene) {
    for (SceneObject* root : scene.RootObjects())
        if (RenderSettings* s = FindIn(*root)) return s;
    return nullptr;
}

RenderSettings& RenderSettings::For(Scene& scene) {
    // An object is added only after the whole scene was searched without a hit.
    if (RenderSettings* s = Find(scene)) return *s;
    return scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
}

}  // namespace Engine
