#pragma once

namespace Engine {
class Registry;
// Registers the UI toolkit's components and enums.
void RegisterUI(Registry& registry);
}  // namespace Engine
