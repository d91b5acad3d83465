/*
 * Turns the sprite masks a camera sees into ones in the stencil buffer and tests later sprites
 * against them. For each camera MarkStencil runs first, then Use before a sprite is drawn, then
 * End. Two flags link them: _dirty says the buffer may hold old values, and _marked whether the
 * last MarkStencil drew anything, which lets Use decide if a clear is still owed.
 */
#include "engine/backend/sdl/GlSpriteMasks.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

const char* kMaskVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform vec4 uUvRect;
out vec2 vUv;
void main() {
    vUv = uUvRect.xy + aUv * uUvRect.zw;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";
// A discarded fragment leaves the stencil untouched, which is what cuts the mask to its texture's
// shape; the colour written is masked off.
const char* kMaskFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uCutoff;
out vec4 fragColor;
void main() {
    if (texture(uTexture, vUv).a <= uCutoff) discard;
    fragColor = vec4(1.0);
}
)";

}  // namespace

// Scales the unit quad first, then shifts it so that the pivot lands on the model's origin: size
// (2, 4) with pivot (0, 0) moves the centre by (1, 2).
glm::mat4 SpriteQuad(const Sprite& sprite, const glm::mat4& model) {
    const Vector2 size = sprite.Size();
    const Vector2 shift = (Vector2(0.5f) - sprite.Pivot()) * size;
    return model * glm::translate(glm::mat4(1), Vector3(shift, 0)) * glm::scale(glm::mat4(1), Vector3(size, 1));
}

// A negative height flips v: corners (0, 0) and (0.5, 0.25) give {0, 0.25, 0.5, -0.25}, so quad v
// 0 reads 0.25 and v 1 reads 0.
Vector4 SpriteUvRect(const Sprite& sprite) {
    const Vector2 lo = sprite.UvMin(), hi = sprite.UvMax();
    return {lo.x, hi.y, hi.x - lo.x, lo.y - hi.y};
}

void GlSpriteMasks::Init() { _program.Build("sprite mask", kMaskVertex, kMaskFragment); }

int GlSpriteMasks::MarkStencil(RenderWorld& world, const Camera& camera, const glm::mat4& viewProj, GLuint quadVao,
                               GLsizei quadCount, const std::function<GLuint(const Texture&)>& upload) {
    auto& gl = Gl::Current();
    gl.StencilMask(0xFF);
    int calls = 0;
    for (const auto& ref : world.masks) {
        const SpriteMask* m = ref.Get();
        if (!m || !camera.SeesLayer(m->GetSceneObject().Layer())) continue;
        const Sprite* s = m->GetSprite();
        if (!s || !s->GetTexture()) continue;
        const GLuint tex = upload(*s->GetTexture());
        if (!tex) continue;
        if (calls == 0) {
            ClearIfDirty();
            gl.UseProgram(_program.Id());
            gl.Uniform1i(_program.Uniform("uTexture"), 0);
            gl.ActiveTexture(GL_TEXTURE0);
            gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            gl.DepthMask(GL_FALSE);
            gl.Disable(GL_DEPTH_TEST);
            gl.Disable(GL_CULL_FACE);
            gl.Enable(GL_STENCIL_TEST);
            gl.StencilFunc(GL_ALWAYS, 1, 0xFF);
            // With the test always passing and depth off, the third operation writes the reference
            // 1; overlapping masks just write it again.
            gl.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            gl.BindVertexArray(quadVao);
        }
        const glm::mat4 mvp = viewProj * SpriteQuad(*s, m->GetTransform().LocalToWorldMatrix());
        const Vector4 uv = SpriteUvRect(*s);
        gl.UniformMatrix4fv(_program.Uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
        gl.Uniform4fv(_program.Uniform("uUvRect"), 1, glm::value_ptr(uv));
        gl.Uniform1f(_program.Uniform("uCutoff"), m->AlphaCutoff);
        gl.BindTexture(GL_TEXTURE_2D, tex);
        gl.DrawArrays(GL_TRIANGLES, 0, quadCount);
        ++calls;
    }
    _marked = calls > 0;
    if (calls > 0) {
        _dirty = true;
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl.Enable(GL_DEPTH_TEST);
        gl.BindVertexArray(0);
    }
    gl.StencilMask(0);
    gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    gl.Disable(GL_STENCIL_TEST);
    return calls;
}

void GlSpriteMasks::ClearIfDirty() {
    if (!_dirty) return;
    // The blended pass keeps the stencil (its ops are KEEP), so the write
    // mask can stay open after the clear.
    auto& gl = Gl::Current();
    // glClear obeys the stencil write mask, and MarkStencil leaves that at 0, so it must be opened
    // first.
    gl.StencilMask(0xFF);
    gl.Clear(GL_STENCIL_BUFFER_BIT);
    _dirty = false;
}

void GlSpriteMasks::Use(SpriteMaskInteraction interaction) {
    auto& gl = Gl::Current();
    if (interaction == SpriteMaskInteraction::None) {
        gl.Disable(GL_STENCIL_TEST);
        return;
    }
    if (!_marked) ClearIfDirty();  // no mask marked it for this camera: a stencil of 0
    gl.Enable(GL_STENCIL_TEST);
    gl.StencilFunc(interaction == SpriteMaskInteraction::VisibleInsideMask ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
}

// Reopens the write mask as well, or a later clear of the stencil would have no effect.
void GlSpriteMasks::End() {
    auto& gl = Gl::Current();
    gl.Disable(GL_STENCIL_TEST);
    gl.StencilMask(0xFF);
}

}  // namespace Engine
