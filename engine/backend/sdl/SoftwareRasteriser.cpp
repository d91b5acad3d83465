/*
 * Reads the renderer's name by case-sensitive substring; the vignette follows the option, then the
 * environment, then the rasteriser.
 */
#include "engine/backend/sdl/SoftwareRasteriser.h"

#include <cstdlib>
#include <cstring>

namespace Engine {

bool IsSoftwareRasteriser(std::string_view renderer) {
    return renderer.find("llvmpipe") != std::string_view::npos || renderer.find("softpipe") != std::string_view::npos ||
           renderer.find("SwiftShader") != std::string_view::npos;
}

bool VignetteWanted(int option, bool software) {
    if (option >= 0) return option != 0;
    // An empty value counts as unset; "00" still draws, being unlike "0".
    if (const char* env = std::getenv("STACKSLICE_VIGNETTE"); env && *env) return std::strcmp(env, "0") != 0;
    return !software;
}

}  // namespace Engine
