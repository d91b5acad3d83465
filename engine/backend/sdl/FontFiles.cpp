// Which font files text uses, whichever rasteriser draws them: the same list
// the UI's text fitting measures with.
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/ui/FontMetrics.h"

namespace Engine {

std::vector<std::filesystem::path> FontLibrary::ConfiguredFonts(const std::filesystem::path& contentDir) {
    return FontMetrics::ConfiguredFonts(contentDir);
}

}  // namespace Engine
