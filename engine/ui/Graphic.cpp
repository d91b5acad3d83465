#include "engine/ui/Graphic.h"

#include <stdexcept>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

RectTransform& Graphic::GetRectTransform() const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) throw std::logic_error("graphic '" + GetSceneObject().Name() + "' has no RectTransform: add the graphic with AddComponent, which adds it first");
    return *rt;
}

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor() const {
    Color c = color;
    c.a *= CanvasGroup::EffectiveAlpha(GetSceneObject());
    return c;
}

}  // namespace Engine
