#include "engine/render/RenderSettings.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void RenderSettings::OnEnable() { RenderWorld::Join(RenderWorld::Current().settings, *this); }
void RenderSettings::OnDisable() { RenderWorld::Leave(RenderWorld::Current().settings, *this); }

RenderSettings* RenderSettings::Find(const Scene& scene) {
    for (SceneObject* root : scene.RootObjects())
        for (RenderSettings* s : root->GetComponentsInChildren<RenderSettings>(true)) return s;
    return nullptr;
}

RenderSettings& RenderSettings::For(Scene& scene) {
    if (RenderSettings* s = Find(scene)) return *s;
    return scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
}

}  // namespace Engine
