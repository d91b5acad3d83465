#include "framework/utilities/SystemDependentObjectActivator.h"

#include "engine/platform/Application.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Varrow {

namespace {
// One subscription per run; a new run (a new runtime) replaces it.
Engine::ScopedSubscription& SceneLoadedSubscription() {
    static Engine::ScopedSubscription subscription;
    return subscription;
}
}  // namespace

void SystemDependentObjectActivator::OnBeforeSceneLoad() {
    SceneLoadedSubscription() = Engine::Runtime::Current().sceneLoaded.Subscribe(&OnSceneLoaded);
}

void SystemDependentObjectActivator::OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode) {
    for (Engine::SceneObject* root : scene.RootObjects()) {
        // Switching an object on runs its hooks, which may change the tree:
        // the list is a snapshot and each entry is tested before use.
        std::vector<Engine::Ref<SystemDependentObjectActivator>> found;
        for (auto* a : root->GetComponentsInChildren<SystemDependentObjectActivator>(true)) found.emplace_back(a);
        for (const auto& a : found)
            if (a) CheckPlatform(*a);
    }
}

void SystemDependentObjectActivator::CheckPlatform(SystemDependentObjectActivator& activator) {
    if (activator.IfDesktop == Action::DoNothing && activator.IfAndorid == Action::DoNothing &&
        activator.IfIOs == Action::DoNothing)
        return;
    const Engine::RuntimePlatform platform = Engine::Application::Platform();
    Action action;
    if (Engine::IsDesktopPlatform(platform)) action = activator.IfDesktop;
    else if (platform == Engine::RuntimePlatform::IPhonePlayer) action = activator.IfIOs;
    else if (platform == Engine::RuntimePlatform::Android) action = activator.IfAndorid;
    else return;
    if (action == Action::Activate) activator.GetSceneObject().SetActive(true);
    else if (action == Action::Deactivate) activator.GetSceneObject().SetActive(false);
}

}  // namespace Varrow
