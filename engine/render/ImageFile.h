#pragma once
// Image files of the content folder read into engine textures (PNG, JPEG,
// through stb_image when the build has it).
//
//   Texture2D* t = LoadContentTexture("sprites/tiles.png");  // null + one error line on failure
//
// The path is relative to the content folder and must stay inside it. The
// texture keeps the image's pixels with row 0 at the bottom (as every engine
// texture does); the asset database owns it.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

namespace Engine {

// Decodes an image file to RGBA pixels, bottom row first. False (with the
// reason in `error`) when it cannot be read.
bool ReadImageFile(const std::filesystem::path& file, int& width, int& height, std::vector<Color32>& pixels,
                   std::string& error);

// A texture from an image file of the running engine's content folder.
Texture2D* LoadContentTexture(const std::string& contentPath, FilterMode filter = FilterMode::Bilinear);

}  // namespace Engine
