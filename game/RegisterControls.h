#pragma once

namespace Engine {
class Registry;
}

namespace TheGame {
// Keyboard and controller play: the pause menu, the start hints, the input type.
void RegisterControls(Engine::Registry& registry);
}  // namespace TheGame
