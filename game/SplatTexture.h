#pragma once
// MakeSplat: a paint splat texture made in code: a round blot with a few
// droplets around it in `color`, clear elsewhere; `seed` picks the shape.

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/render/Texture2D.h"

namespace TheGame {

Engine::Texture2D& MakeSplat(int size, const Engine::Color& color, std::uint32_t seed);

}  // namespace TheGame
