#pragma once
// Tile: what a tilemap cell holds, a sprite (and a tint). Tiles are shared:
// many cells name the same tile. A tile set makes its tiles from content;
// code makes them with Tile::Create. The asset database owns them.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace Engine {

class Tile : public Object {
public:
    Ref<Engine::Sprite> Sprite;
    Engine::Color Color = Engine::Color::White();

    static Tile& Create(Engine::Sprite* sprite, std::string name = "Tile");
};

}  // namespace Engine
