#pragma once

namespace Engine {
class Registry;
}

namespace Varrow::UI {
// Registers the menus and localised labels, their enums and start-up hook.
void RegisterUI(Engine::Registry& registry);
}  // namespace Varrow::UI
