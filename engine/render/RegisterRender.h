#pragma once

namespace Engine {
class Registry;
// The render components, data assets and enums.
void RegisterRender(Registry& registry);
}  // namespace Engine
