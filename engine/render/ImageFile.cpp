/*
 * Decodes image files through stb_image and turns them into engine textures. LoadContentTexture
 * resolves the path against the content folder, has ReadImageFile fill a local pixel buffer, and
 * only then creates the texture, so a failed load adds none. ReadImageFile reports failure through
 * its error string, which LoadContentTexture logs.
 */
#include "engine/render/ImageFile.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/content/AssetDatabase.h"

#ifdef STACKSLICE_HAS_STB_IMAGE
#include <stb_image.h>
#endif

namespace Engine {

bool ReadImageFile(const std::filesystem::path& file, int& width, int& height, std::vector<Color32>& pixels,
                   std::string& error) {
#ifdef STACKSLICE_HAS_STB_IMAGE
    int n = 0;
    // Asking for 4 channels gives RGBA whatever the file holds; n receives the file's own channel
    // count and is not used.
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &n, 4);
    if (!data) {
        error = stbi_failure_reason();
        return false;
    }
    pixels.resize(std::size_t(width) * std::size_t(height));
    // Files store the top row first; textures the bottom row.
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[std::size_t(height - 1 - y) * std::size_t(width)], data + std::size_t(y) * std::size_t(width) * 4,
                    std::size_t(width) * 4);
    // The buffer belongs to stb_image, so it is released once the rows are copied.
    stbi_image_free(data);
    return true;
#else
    (void)file, (void)width, (void)height, (void)pixels;
    error = "this build reads no image files (install libstb-dev)";
    return false;
#endif
}

Texture2D* LoadContentTexture(const std::string& contentPath, FilterMode filter) {
    const auto& root = AssetDatabase::Current().ContentDir();
    const auto path = (root / contentPath).lexically_normal();
    // Normalising first folds inner dots: "a/../b.png" becomes "b.png" and passes, while
    // "../b.png" keeps its leading ".." and is refused.
    const auto rel = path.lexically_relative(root.lexically_normal());
    if (contentPath.empty() || rel.empty() || *rel.begin() == "..") {
        Log::Error("image '{}' is outside the content folder", contentPath);
        return nullptr;
    }
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    std::string why;
    if (!ReadImageFile(path, w, h, pixels, why)) {
        Log::Error("image '{}' does not load: {}", contentPath, why);
        return nullptr;
    }
    Texture2D& t = Texture2D::New(w, h, TextureFormat::RGBA32, false, contentPath);
    t.SetFilter(filter);
    // The rows are already bottom first, as textures expect.
    t.SetPixels32(pixels);
    t.Apply();
    return &t;
}

}  // namespace Engine
