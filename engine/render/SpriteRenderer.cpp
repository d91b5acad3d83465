/*
 * Keeps the RenderWorld's sprite list in step with which sprite renderers are enabled.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderWorld.h"

namespace Engine {

void SpriteRenderer::OnEnable() { RenderWorld::Join(RenderWorld::Current().sprites, *this); }
void SpriteRenderer::OnDisable() { RenderWorld::Leave(RenderWorld::Current().sprites, *this); }

}  // namespace Engine
