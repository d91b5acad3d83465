#pragma once
// GlDepthSlices: clearing the depth buffer without filling it, where a fill
// is dear (a software rasteriser: about a millisecond per clear at 720x1280).
//
// The window depth range [0, 1] is cut into kSlices slices, the first one at
// the far end. A camera's depth clear moves drawing into the next slice
// nearer (glDepthRange), so all that was drawn before it lies behind all that
// is drawn after: for the LEQUAL test every renderer pass uses, that is what
// a clear to the far value gives. The buffer is filled only when the nearest
// slice is used up, when the drawable's size changes, and at the first
// clear. A slice keeps 2^24 / kSlices depth steps. Depth and stencil are
// cleared together, so a clear that moves to a slice leaves the stencil as
// it was (Clear says which).
//
// Off (the default), every clear fills the buffer and the range stays whole.

#include "engine/backend/sdl/GlApi.h"

namespace Engine {

class GlDepthSlices {
public:
    static constexpr int kSlices = 8;

    void SetEnabled(bool on);
    bool Enabled() const { return _enabled; }
    // The drawable's size for this frame: a new size fills the buffer at the
    // next clear (its contents are not known).
    void BeginFrame(int width, int height);
    // Clears the depth, and the colour too when `color` is set (its clear
    // colour set by the caller). Returns whether the stencil was cleared.
    bool Clear(bool color);

    int Slice() const { return _slice; }

private:
    void UseSlice(int slice);

    bool _enabled = false;
    bool _filled = false;  // the buffer was filled at this size
    int _width = -1, _height = -1;
    int _slice = 0;
};

}  // namespace Engine
