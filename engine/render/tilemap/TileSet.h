#pragma once
// TileSet (data asset): one image of the content folder cut into named
// tiles, each a rectangle of the shared texture.
//
//   {"type": "TileSet", "name": "GalleryTiles", "fields": {
//     "Texture": "sprites/tiles.png", "PixelsPerUnit": 16, "Filter": "Point",
//     "Tiles": [{"Name": "Grass", "Key": "g", "Rect": [0, 0, 16, 16]},
//               {"Name": "Stone", "Key": "s", "Rect": [16, 0, 16, 16], "Color": [1, 1, 1, 1]}]}}
//
// Rect is x, y, width, height in pixels from the image's bottom left (as a
// Sprite's). Key is the one character a tilemap's Rows paint the tile with.
// On loading it reads the image and makes a sprite and a Tile per entry; a
// rectangle outside the image, an empty or repeated key or name is one error
// line and that tile is left out.

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/render/tilemap/Tile.h"

namespace Engine {

struct TileSetEntry {
    std::string Name;
    std::string Key;
    Vector4 Rect{0, 0, 0, 0};
    Engine::Color Color = Engine::Color::White();

    template <class B>
    static void Describe(B& t) {
        t.Field("Name", &TileSetEntry::Name);
        t.Field("Key", &TileSetEntry::Key);
        t.Field("Rect", &TileSetEntry::Rect);
        t.Field("Color", &TileSetEntry::Color);
    }
};

class TileSet : public DataAsset {
public:
    std::string Texture;
    float PixelsPerUnit = 16;
    FilterMode Filter = FilterMode::Point;
    std::vector<TileSetEntry> Tiles;

    // Reads the image and makes the tiles (again, if called twice).
    void OnLoaded() override;
    // Cuts the tiles out of a texture already in memory (code and tests).
    void Build(Engine::Texture& texture);

    Tile* Find(std::string_view name) const;
    Tile* FindByKey(char key) const;
    Engine::Texture* GetTexture() const { return _texture.Get(); }

    template <class B>
    static void Describe(B& t) {
        t.Field("Texture", &TileSet::Texture);
        t.Field("PixelsPerUnit", &TileSet::PixelsPerUnit);
        t.Field("Filter", &TileSet::Filter);
        t.Field("Tiles", &TileSet::Tiles);
    }

private:
    void Clear();
    void ClearTiles();
    Ref<Engine::Texture> _texture;
    std::vector<Ref<Tile>> _tiles;  // by entry; null for a refused one
    std::vector<Ref<Sprite>> _sprites;
    bool _ownsTexture = false;
};

}  // namespace Engine
