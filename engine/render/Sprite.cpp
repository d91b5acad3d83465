/*
 * Registers sprites with the asset database and turns their pixel rectangle into texture
 * coordinates. The texture is looked up on each call, since it may have been destroyed.
 */
#include "engine/render/Sprite.h"

#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetDatabase.h"

namespace Engine {

// A scale that is 0, negative or NaN becomes 100, because Size() divides by it.
Sprite::Sprite(Texture& texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit)
    : _texture(texture), _rect(rect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {}

Sprite& Sprite::Create(Texture& texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit, std::string name) {
    auto s = std::make_unique<Sprite>(texture, rect, pivot, pixelsPerUnit);
    s->SetName(std::move(name));
    return static_cast<Sprite&>(AssetDatabase::Current().Add(std::move(s)));
}

Vector2 Sprite::UvMin() const {
    const Texture* t = _texture.Get();
    if (!t) return {0, 0};
    return {_rect.x / float(t->Width()), _rect.y / float(t->Height())};
}

Vector2 Sprite::UvMax() const {
    const Texture* t = _texture.Get();
    if (!t) return {1, 1};
    // On a 128 pixel wide texture, x 32 and width 64 give u from 0.25 to 0.75.
    return {(_rect.x + _rect.width) / float(t->Width()), (_rect.y + _rect.height) / float(t->Height())};
}

}  // namespace Engine
