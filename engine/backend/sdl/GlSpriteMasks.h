#pragma once
// GlSpriteMasks: sprite masks in the window, through the stencil buffer.
// Before a camera's blended pass, MarkStencil writes 1 wherever a mask the
// camera sees has a texel above its alpha cut-off (colour and depth
// untouched), over a stencil of 0; Use then sets the stencil test for each
// sprite by its MaskInteraction: inside draws where the stencil is 1,
// outside where it is 0, none ignores it.
//
// A camera's clear zeroes the stencil together with the depth (the renderer
// calls StencilCleared). Clearing the stencil alone keeps the depth bits of
// the combined buffer, which the software rasteriser does pixel by pixel
// over the whole screen (more than a millisecond at 720x1280), so it is
// cleared only when it may hold marks (of an earlier camera that cleared
// nothing after them, or unknown content: StencilUnknown, at the start of a
// frame) and a mask is about to mark it or a sprite to test it; a camera
// without either leaves it as it is.

#include <functional>

#include "engine/backend/sdl/GlProgram.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteMask.h"

namespace Engine {

class Camera;
class RenderWorld;
class Sprite;
class Texture;

// The unit quad placed for a sprite: its size and pivot on top of `model`.
glm::mat4 SpriteQuad(const Sprite& sprite, const glm::mat4& model);
// The sprite's rectangle of its texture as the quad's uv takes it: uv = xy +
// quad uv * zw. The quad's v is 0 at its top (image files store the top row
// first); engine textures and sprites keep row 0 at the bottom.
Vector4 SpriteUvRect(const Sprite& sprite);

class GlSpriteMasks {
public:
    void Init();
    // `quadVao` draws the unit quad in `quadCount` vertices; `upload` gives
    // an engine texture's GL name. Returns the draw calls.
    int MarkStencil(RenderWorld& world, const Camera& camera, const glm::mat4& viewProj, GLuint quadVao, GLsizei quadCount,
                    const std::function<GLuint(const Texture&)>& upload);
    void Use(SpriteMaskInteraction interaction);
    // The stencil holds 0 everywhere / may hold anything.
    void StencilCleared() { _dirty = false; }
    void StencilUnknown() { _dirty = true; }
    // Back to no stencil test.
    static void End();

private:
    void ClearIfDirty();

    Gl::Program _program;
    bool _dirty = true;    // the stencil may hold something other than 0
    bool _marked = false;  // the last MarkStencil marked masks
};

}  // namespace Engine
