#pragma once
// GlMultisampleTarget: multisampled edges without a multisampled window.
//
// The frame is drawn into our own framebuffer of multisampled renderbuffers
// (colour, depth and stencil) and resolved into the window's single-sampled
// default framebuffer by one blit before the screenshot read-back and the
// swap. A window whose pixel format carries the samples would need no blit,
// but its samples are not always in effect where the frame is read: SDL's
// offscreen driver on Mesa reports a 4-sample pbuffer and pays for the
// samples, yet every pixel read back is all or nothing. With our own target
// what is shown is what a screenshot reads, on every driver.
//
// Assumes the renderer draws into whatever framebuffer is bound (it binds
// none itself). The colour format follows the window's (alpha bits or not):
// OpenGL ES 3.0 and 3.3 core both refuse a resolving blit between formats
// that differ.

#include <string>

#include "engine/backend/sdl/GlApi.h"

namespace Engine {

class GlMultisampleTarget {
public:
    GlMultisampleTarget() = default;
    GlMultisampleTarget(const GlMultisampleTarget&) = delete;
    GlMultisampleTarget& operator=(const GlMultisampleTarget&) = delete;
    ~GlMultisampleTarget();  // with its context current

    // Takes `samples` per pixel (clamped to what the context offers) and
    // tries one resolve; on failure returns false with the reason, and the
    // frame draws without.
    bool Start(int samples, std::string& why);
    // Samples per pixel in use (0: none, the frame draws straight to the window).
    int Samples() const { return _samples; }

    // Before drawing: binds the target, (re)made at the drawable's size.
    // Returns false, having stopped with the reason, when that fails.
    bool Begin(int width, int height, std::string& why);
    // After drawing: resolves into the window's framebuffer and leaves it bound.
    void Resolve();

private:
    void Release();
    void Stop();

    int _samples = 0;
    int _width = 0, _height = 0;
    GLenum _colorFormat = GL_RGBA8;
    GLuint _framebuffer = 0, _color = 0, _depthStencil = 0;
};

}  // namespace Engine
