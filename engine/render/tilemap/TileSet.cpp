/*
 * Turns the entries of a tile set into sprites and tiles cut from one texture, and looks the tiles
 * up by name or key. OnLoaded reads the image and passes it to Build, which can also be called
 * directly with a texture in memory. The tile list runs parallel to the entries, and key lookup
 * depends on that.
 */
#include "engine/render/tilemap/TileSet.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/SceneHost.h"

namespace Engine {

void TileSet::OnLoaded() {
    Clear();
    if (Texture.empty()) {
        Log::Error("tile set '{}' names no Texture", Name());
        return;
    }
    Texture2D* t = LoadContentTexture(Texture, Filter);
    if (!t) return;
    _ownsTexture = true;
    Build(*t);
}

void TileSet::Build(Engine::Texture& texture) {
    if (_texture.Get() != &texture) {
        Clear();
        _texture = &texture;
    }
    // Tiles from an earlier build are destroyed first, so pointers to them must not be kept across
    // a rebuild.
    ClearTiles();
    for (const TileSetEntry& e : Tiles) {
        Tile* made = nullptr;
        const Rect r{e.Rect.x, e.Rect.y, e.Rect.z, e.Rect.w};
        if (e.Name.empty() || e.Key.size() != 1) {
            Log::Error("tile set '{}': a tile needs a Name and a Key of one character (got '{}', '{}')", Name(), e.Name, e.Key);
        } else if (Find(e.Name) || FindByKey(e.Key[0])) {
            Log::Error("tile set '{}': the tile '{}' repeats a name or the key '{}'", Name(), e.Name, e.Key);
        } else if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > float(texture.Width()) ||
                   r.y + r.height > float(texture.Height())) {
            Log::Error("tile set '{}': the tile '{}' has the rectangle [{}, {}, {}, {}], not inside the {} x {} image", Name(),
                       e.Name, r.x, r.y, r.width, r.height, texture.Width(), texture.Height());
        } else {
            Sprite& s = Sprite::Create(texture, r, {0.5f, 0.5f}, PixelsPerUnit, Name() + "/" + e.Name);
            _sprites.emplace_back(&s);
            made = &Tile::Create(&s, e.Name);
            made->Color = e.Color;
        }
        // Null is added for a refused entry too; otherwise later tiles would slip out of step with
        // their keys in FindByKey.
        _tiles.emplace_back(made);
    }
}

Tile* TileSet::Find(std::string_view name) const {
    for (const auto& t : _tiles)
        if (t && t->Name() == name) return t.Get();
    return nullptr;
}

Tile* TileSet::FindByKey(char key) const {
    for (std::size_t i = 0; i < _tiles.size() && i < Tiles.size(); ++i)
        if (_tiles[i] && Tiles[i].Key.size() == 1 && Tiles[i].Key[0] == key) return _tiles[i].Get();
    return nullptr;
}

void TileSet::ClearTiles() {
    for (auto& s : _sprites)
        if (s) Destroy(s.Get());
    for (auto& t : _tiles)
        if (t) Destroy(t.Get());
    _sprites.clear();
    _tiles.clear();
}

void TileSet::Clear() {
    ClearTiles();
    if (_ownsTexture && _texture) Destroy(_texture.Get());
    _texture = nullptr;
    _ownsTexture = false;
}

}  // namespace Engine
