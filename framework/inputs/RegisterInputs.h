#pragma once

namespace Engine {
class Registry;
}

namespace Varrow::Inputs {
// The input handler groups, device handlers and action-map handlers.
void RegisterInputs(Engine::Registry& registry);
}  // namespace Varrow::Inputs
