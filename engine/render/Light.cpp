/*
 * Keeps enabled lights in the current RenderWorld's list, joining on enable, leaving on disable.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

namespace Engine {

void Light::OnEnable() { RenderWorld::Join(RenderWorld::Current().lights, *this); }
void Light::OnDisable() { RenderWorld::Leave(RenderWorld::Current().lights, *this); }

}  // namespace Engine
