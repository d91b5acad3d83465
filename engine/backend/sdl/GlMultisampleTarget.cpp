#include "engine/backend/sdl/GlMultisampleTarget.h"

#include <algorithm>

namespace Engine {

namespace {
// The desktop name of the default framebuffer's back colour buffer (ES says GL_BACK).
constexpr GLenum kBackLeft = 0x0402;
}  // namespace

GlMultisampleTarget::~GlMultisampleTarget() { Release(); }

bool GlMultisampleTarget::Start(int samples, std::string& why) {
    Stop();
    if (samples <= 1) return false;
    auto& gl = Gl::Current();
    while (gl.GetError() != GL_NO_ERROR) {}
    GLint most = 0;
    gl.GetIntegerv(GL_MAX_SAMPLES, &most);
    if (most <= 1) {
        why = "the context offers no multisampling";
        return false;
    }
    // The resolve writes the window's colour buffer: the same format, with
    // or without alpha as it has.
    GLint alpha = 0;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, gl.es ? GL_BACK : kBackLeft,
                                           GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    if (gl.GetError() != GL_NO_ERROR) alpha = 0;
    _colorFormat = alpha > 0 ? GL_RGBA8 : GL_RGB8;
    _samples = std::min(samples, int(most));
    // A trial resolve of a small target into the window's corner (cleared by
    // the first frame): a driver that refuses it says so here, before a frame
    // is drawn where it would not be seen.
    if (!Begin(16, 16, why)) return false;
    Resolve();
    if (const GLenum error = gl.GetError(); error != GL_NO_ERROR) {
        why = "the window refused the resolving blit (GL error " + std::to_string(error) + ")";
        Stop();
        return false;
    }
    return true;
}

bool GlMultisampleTarget::Begin(int width, int height, std::string& why) {
    if (_samples <= 1) return false;
    auto& gl = Gl::Current();
    if (width != _width || height != _height || !_framebuffer) {
        Release();
        _width = width;
        _height = height;
        gl.GenRenderbuffers(1, &_color);
        gl.BindRenderbuffer(GL_RENDERBUFFER, _color);
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, _colorFormat, width, height);
        gl.GenRenderbuffers(1, &_depthStencil);
        gl.BindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, width, height);
        gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
        gl.GenFramebuffers(1, &_framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
        if (const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
            why = std::to_string(_samples) + "x multisampled " + std::to_string(width) + "x" + std::to_string(height) +
                  " framebuffer incomplete (status " + std::to_string(status) + ")";
            Stop();
            return false;
        }
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    return true;
}

void GlMultisampleTarget::Resolve() {
    if (!_framebuffer) return;
    auto& gl = Gl::Current();
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Scissor and masks would clip the blit: the renderer may leave them set.
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.BlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlMultisampleTarget::Release() {
    if (!_framebuffer && !_color && !_depthStencil) return;
    auto& gl = Gl::Current();
    if (gl.DeleteFramebuffers) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.DeleteFramebuffers(1, &_framebuffer);
        gl.DeleteRenderbuffers(1, &_color);
        gl.DeleteRenderbuffers(1, &_depthStencil);
    }
    _framebuffer = _color = _depthStencil = 0;
    _width = _height = 0;
}

void GlMultisampleTarget::Stop() {
    Release();
    _samples = 0;
}

}  // namespace Engine
