#pragma once

namespace Engine {
class Registry;
// The input asset types and the names of keys, controller buttons and axes.
void RegisterInput(Registry& registry);
}  // namespace Engine
