/*
 * Builds a tile from a sprite and a name and hands its ownership to the current asset database.
 */
#include "engine/render/tilemap/Tile.h"

#include <memory>

#include "engine/content/AssetDatabase.h"

namespace Engine {

Tile& Tile::Create(Engine::Sprite* sprite, std::string name) {
    auto t = std::make_unique<Tile>();
    t->Sprite = sprite;
    t->SetName(std::move(name));
    return static_cast<Tile&>(AssetDatabase::Current().Add(std::move(t)));
}

}  // namespace Engine
