/*
 * Keeps the slot of the current host and sends the free Destroy functions to it. A null object
 * returns before the lookup, so it needs no running engine.
 */
#include "engine/scene/SceneHost.h"

#include <stdexcept>

namespace Engine {

SceneHost& SceneHost::Current() {
    if (!s_current)
        throw std::logic_error("no engine is running: create an Engine::Runtime (or a Testing::World) first");
    return *s_current;
}

void SceneHost::SetCurrent(SceneHost* host) { s_current = host; }

void Destroy(Object* object) {
    if (object) SceneHost::Current().Destroy(*object);
}

void DestroyImmediate(Object* object) {
    if (object) SceneHost::Current().DestroyImmediate(*object);
}

}  // namespace Engine
