// Which font files text uses, whichever rasteriser draws them.
#include <cstdlib>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"

namespace Engine {

namespace {
// content/fonts.json: the fonts to use, in fallback order.
struct FontList {
    std::vector<std::string> fonts;

    template <class B>
    static void Describe(B& t) {
        t.Field("fonts", &FontList::fonts, Required);
        t.Shape("{\"fonts\": [file names or paths]}");
    }
};

const char* const kFontFolders[] = {
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/wqy",
    "/usr/share/fonts/truetype",
    "/usr/share/fonts",
};

std::filesystem::path Locate(const std::string& name) {
    std::error_code ec;
    std::filesystem::path p(name);
    if (p.is_absolute() || name.find('/') != std::string::npos) return std::filesystem::is_regular_file(p, ec) ? p : std::filesystem::path();
    for (const char* dir : kFontFolders) {
        auto candidate = std::filesystem::path(dir) / name;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

}  // namespace

std::vector<std::filesystem::path> FontLibrary::ConfiguredFonts(const std::filesystem::path& contentDir) {
    std::vector<std::string> names;
    if (const char* env = std::getenv("STACKSLICE_FONTS"); env && *env) {
        std::string all(env);
        std::size_t start = 0;
        while (start <= all.size()) {
            const std::size_t end = all.find(':', start);
            const std::string item = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!item.empty()) names.push_back(item);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    std::error_code ec;
    const auto listFile = contentDir / "fonts.json";
    if (names.empty() && !contentDir.empty() && std::filesystem::is_regular_file(listFile, ec)) {
        try {
            const Json j = ContentLoader::ParseFile(listFile);
            ReadContext ctx(listFile.string());
            FontList list;
            ReadValue(j, list, ctx);
            names = std::move(list.fonts);
        } catch (const ContentError& e) {
            Log::Error("{}", e.what());
            names.clear();
        }
    }
    if (names.empty()) names = {"DejaVuSans.ttf", "wqy-microhei.ttc"};
    std::vector<std::filesystem::path> out;
    for (const auto& n : names) {
        auto p = Locate(n);
        if (!p.empty()) out.push_back(p);
    }
    return out;
}

}  // namespace Engine
