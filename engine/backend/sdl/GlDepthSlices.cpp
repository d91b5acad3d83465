/*
 * Tracks how far the real depth buffer can be trusted to be empty. SetEnabled and a size change in
 * BeginFrame drop _filled, so the next Clear does a true fill; later ones step _slice nearer until
 * it reaches the last.
 */
#include "engine/backend/sdl/GlDepthSlices.h"

namespace Engine {

void GlDepthSlices::SetEnabled(bool on) {
    _enabled = on;
    _filled = false;
    UseSlice(0);
}

void GlDepthSlices::BeginFrame(int width, int height) {
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    _filled = false;
}

bool GlDepthSlices::Clear(bool color) {
    auto& gl = Gl::Current();
    const GLbitfield colorBit = color ? GL_COLOR_BUFFER_BIT : 0;
    if (_enabled && _filled && _slice + 1 < kSlices) {
        UseSlice(_slice + 1);
        if (colorBit) gl.Clear(colorBit);
        return false;
    }
    if (_enabled) UseSlice(0);
    gl.Clear(colorBit | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    _filled = true;
    return true;
}

void GlDepthSlices::UseSlice(int slice) {
    _slice = slice;
    // Slice 0 maps to 0.875..1, slice 7 to 0..0.125.
    const float back = 1.0f - float(slice) / kSlices, front = 1.0f - float(slice + 1) / kSlices;
    if (Gl::Current().DepthRangef) Gl::Current().DepthRangef(_enabled ? front : 0.0f, _enabled ? back : 1.0f);
}

}  // namespace Engine
