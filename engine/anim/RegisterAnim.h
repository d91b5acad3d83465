#pragma once

namespace Engine {
class Registry;
// Registers the animation types: clips, controllers, the animator and its enums.
void RegisterAnim(Registry& registry);
}  // namespace Engine
