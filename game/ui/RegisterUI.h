#pragma once

namespace Engine {
class Registry;
}

namespace TheGame::UI {

// The settings screen's components and their enums, and the post-processing binding.
void RegisterUI(Engine::Registry& registry);

}  // namespace TheGame::UI
