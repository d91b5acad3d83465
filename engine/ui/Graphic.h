#pragma once
// Graphic: a drawable UI element with a colour, laid out by its
// RectTransform under a Canvas. Image draws a sprite (by asset name) tinted
// by the colour, or a plain rectangle of the colour when it has no sprite.

#include <string>

#include "engine/core/Color.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Canvas;

class Graphic : public Component {
public:
    Graphic();
    Color color = Color::White();
    bool raycastTarget = true;  // takes part in the event system's hit test

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }

    RectTransform& GetRectTransform() const;
    // The nearest canvas above (or on) this object, or null.
    Canvas* GetCanvas() const;
    // The colour as drawn: alpha multiplied by the canvas groups above.
    Color DrawColor() const;

    template <class B>
    static void Describe(B& t) {
        t.Field("color", &Graphic::color);
        t.Field("raycastTarget", &Graphic::raycastTarget);
        t.template Requires<RectTransform>();
    }

protected:
    void ActiveChanged(bool active) override;

private:
    friend class RaycastTargets;
    int _targetSlot = -1;  // index in the raycast-target list while listed
};

class Image : public Graphic {
public:
    std::string sprite;  // sprite asset name; empty: a plain rectangle of the colour
    bool preserveAspect = false;

    bool HasSprite() const { return !sprite.empty(); }

    template <class B>
    static void Describe(B& t) {
        Graphic::Describe(t);
        t.Field("sprite", &Image::sprite);
        t.Field("preserveAspect", &Image::preserveAspect);
    }
};

}  // namespace Engine
