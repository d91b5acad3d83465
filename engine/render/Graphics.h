#pragma once
// Graphics: blits and copies between textures, done on the CPU pixels (so
// headless and window give the same images; the window uploads the result).
//
// - Blit(source, dest): dest takes the source's pixels; a source of another
//   size is sampled at each dest pixel's centre (nearest, or bilinear when
//   the source filters so).
// - Blit(source, dest, material): the material's shader combines each source
//   pixel, tinted by the material's Color, with the dest pixel:
//     Transparent  source over dest by the source's alpha
//     Additive     dest + source x source alpha (alpha kept from dest)
//     others       the tinted source replaces dest
// - CopyTexture(source, dest): the whole image; both the same size.
// - CopyTexture(source, element, mip, x, y, w, h, dest, element, mip, x, y):
//   a region, pixel for pixel, no blending. Only element 0 and mip 0 exist.
// A copy that does not fit is refused with one error line and copies nothing.

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace Engine::Graphics {

void Blit(const Texture& source, RenderTexture& dest);
void Blit(const Texture& source, RenderTexture& dest, const Material& material);
void CopyTexture(const Texture& source, Texture& dest);
void CopyTexture(const Texture& source, int srcElement, int srcMip, int srcX, int srcY, int srcWidth, int srcHeight,
                 Texture& dest, int dstElement, int dstMip, int dstX, int dstY);

}  // namespace Engine::Graphics
