#pragma once

namespace Engine {
class Registry;
// Registers the engine's own types (SceneObject, Component and the built-in components).
void RegisterEngine(Registry& registry);
}  // namespace Engine
