#pragma once
// Sprite: a rectangle of a texture with a pivot and a scale, what a
// SpriteRenderer shows.
//
//   Sprite& s = Sprite::Create(texture, {0, 0, 128, 64}, {0.5f, 0.5f}, 32);
//
// rect is in texture pixels from the bottom left; pivot in parts of the
// rectangle (0.5, 0.5: the centre), the point that sits at the renderer's
// transform; pixelsPerUnit: texture pixels per world unit, so this sprite
// is 4 x 2 world units. The asset database owns it; Destroy frees it.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

namespace Engine {

class Sprite : public Object {
public:
    Sprite(Texture& texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit);

    static Sprite& Create(Texture& texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit = 100,
                          std::string name = "Sprite");

    // Null once the texture was destroyed.
    Texture* GetTexture() const { return _texture.Get(); }
    const Rect& GetRect() const { return _rect; }
    const Vector2& Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // World units before the renderer's transform.
    Vector2 Size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    // The rectangle in texture coordinates (0 to 1), bottom left and top right.
    Vector2 UvMin() const;
    Vector2 UvMax() const;

private:
    Ref<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
};

}  // namespace Engine
