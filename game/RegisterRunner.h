#pragma once

namespace Engine {
class Registry;
}

namespace TheGame {
// Registers the runner: CharacterInput, Character, Track, Obstacle and the finish triggers.
void RegisterRunner(Engine::Registry& registry);
}  // namespace TheGame
