#pragma once

namespace Engine {
class Registry;
}

namespace Varrow {
// Registers the framework's components, data assets, enums and start-up hooks.
void Register(Engine::Registry& registry);
}  // namespace Varrow
