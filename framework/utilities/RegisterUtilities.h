#pragma once

namespace Engine {
class Registry;
}

namespace Varrow {
// Registers the scene and platform utilities and their start-up hook.
void RegisterUtilities(Engine::Registry& registry);
}  // namespace Varrow
