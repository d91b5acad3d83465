#pragma once

namespace Engine {
class Registry;
}

namespace Varrow {
// Registers the enumerations of the rules and property effects (their names in content).
void RegisterRules(Engine::Registry& registry);
}  // namespace Varrow
