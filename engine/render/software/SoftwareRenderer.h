#pragma once
// SoftwareRenderer: draws the running engine's scene on the CPU into a
// texture, for headless frames (tests read their pixels). It follows the
// window renderer's frame for what it covers, so the same scene gives the
// same picture up to filtering and edge pixels:
//
//   per camera in Depth order: clear (solid colour; the sky as its vertical
//   gradient; depth only; nothing), then
//   1. opaque built-in meshes and skinned meshes (CPU skinning, BakeMesh),
//      depth-tested and written, flat per triangle, lit like the window
//   2. sprite masks mark the stencil where their texels are above the cut-off
//   3. sprites, tilemap cells and transparent meshes, blended by alpha, in
//      sorting order (layer, order, back to front), depth-tested; a sprite
//      draws only where its MaskInteraction lets the stencil
//
// Left out: UI canvases, particles, debug lines and sprites that show a
// content image file (only engine textures are on the CPU). Textures are
// sampled at the nearest texel.
//
//   Texture2D& frame = SoftwareRenderer::RenderFrame(160, 90);
//   Color32 p = frame.Pixel(80, 45);  // row 0 at the bottom

#include "engine/render/Texture2D.h"

namespace Engine {

class SoftwareRenderer {
public:
    // Draws every camera into `target` (its size is the frame's size).
    static void Render(Texture2D& target);
    // A new texture of that size with this frame in it (the asset database owns it).
    static Texture2D& RenderFrame(int width, int height);
};

}  // namespace Engine
