#pragma once
// DecalEntry: one stamp waiting to be drawn on a DecalsCanvas: the image
// and the world position of its centre (x and y are used).

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace Varrow::TwoD {

struct DecalEntry {
    Engine::Ref<Engine::Texture> Tex;
    Engine::Vector2 WPos{0, 0};
};

}  // namespace Varrow::TwoD
