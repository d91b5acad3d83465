#pragma once
// The rasteriser's side of FontLibrary: what each implementation provides
// (SDL2_ttf in TtfRasteriser.cpp, stb_truetype in the browser build's
// StbRasteriser.cpp). FontLibrary.cpp keeps the part both share: the font
// list, the bold siblings, the fallback search, the run split and the faces
// cached per style and size.

#include <filesystem>
#include <string>

#include "engine/backend/sdl/FontLibrary.h"

namespace Engine::FontRasteriser {

// Starts the rasteriser once per library; false (and one info line) when it cannot.
bool Start();
void Stop();
// Why the last open failed, or empty.
std::string LastError();
// What to do when no font opens, for the info line.
const char* NoFontHint();

// A face of the file at a pixel size, or null. `sameFile`, when given, is a
// face already open on the same file (its data may be shared). Bold and
// italic are synthesised as asked.
FontFace* Open(const std::filesystem::path& file, const FontFace* sameFile, int pixelSize, bool synthBold,
               bool italic);
void Close(FontFace* face);
void SetSize(FontFace& face, int pixelSize);
bool Provides(FontFace& face, char32_t cp);

}  // namespace Engine::FontRasteriser
