#pragma once

namespace Engine {
class Registry;
}

namespace TheGame {
// Registers the game's components, data assets, enums and start-up hooks.
void Register(Engine::Registry& registry);
}  // namespace TheGame
