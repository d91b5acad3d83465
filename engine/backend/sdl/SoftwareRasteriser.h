#pragma once
// What differs on a software rasteriser: it pays on the CPU for every pixel
// and sample, so what a GPU draws for free (multisampling, the vignette ring)
// is left out there by default.

#include <string_view>

namespace Engine {

// True for the GL renderer names of software rasterisers: Mesa's llvmpipe
// and softpipe, and SwiftShader (which browsers without a GPU draw with).
bool IsSoftwareRasteriser(std::string_view renderer);

// Whether the vignette ring is drawn. `option` 1 draws it, 0 never; -1
// follows $STACKSLICE_VIGNETTE when it is set ("0" never, any other value
// draws), else draws everywhere but on a software rasteriser (`software`:
// the context's renderer is one).
bool VignetteWanted(int option, bool software);

}  // namespace Engine
