/*
 * Asks the runtime to load the active scene again by name; without an active scene nothing
 * happens.
 */
#include "game/SceneReloader.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"

namespace TheGame {

void SceneReloader::ReloadScene() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Engine::Scene* scene = runtime.ActiveScene();
    if (!scene) return;
    runtime.LoadScene(scene->Name());
}

}  // namespace TheGame
