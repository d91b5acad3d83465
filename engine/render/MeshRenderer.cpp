/*
 * Keeps enabled mesh renderers in the current RenderWorld's mesh list and removes them on disable.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"

namespace Engine {

void MeshRenderer::OnEnable() { RenderWorld::Join(RenderWorld::Current().meshes, *this); }
void MeshRenderer::OnDisable() { RenderWorld::Leave(RenderWorld::Current().meshes, *this); }

}  // namespace Engine
