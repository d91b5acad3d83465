/*
 * Keeps an enabled renderer in the current render world's tilemap list and fetches the Tilemap
 * from its object anew on each call.
 */
#include "engine/render/tilemap/TilemapRenderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/render/tilemap/Tilemap.h"

namespace Engine {

Tilemap* TilemapRenderer::GetTilemap() const { return GetComponent<Tilemap>(); }

void TilemapRenderer::OnEnable() { RenderWorld::Join(RenderWorld::Current().tilemaps, *this); }
void TilemapRenderer::OnDisable() { RenderWorld::Leave(RenderWorld::Current().tilemaps, *this); }

}  // namespace Engine
