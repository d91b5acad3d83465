/*
 * Keeps a graphic listed as a raycast target while it is active, and works out its layout, canvas
 * and drawn colour from its object and those above.
 */
#include "engine/ui/Graphic.h"

#include <stdexcept>


#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastTargets.h"

namespace Engine {

// Listed for the event system's hit test while active and enabled.
Graphic::Graphic() { ListenActive(); }

void Graphic::ActiveChanged(bool active) {
    if (active) RaycastTargets::Current().Add(*this);
    else if (ServiceSet* s = ServiceSet::TryCurrent()) s->Get<RaycastTargets>().Remove(*this);
}

RectTransform& Graphic::GetRectTransform() const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) throw std::logic_error("graphic '" + GetSceneObject().Name() + "' has no RectTransform: add the graphic with AddComponent, which adds it first");
    return *rt;
}

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor() const {
    // Works on a copy, so the group alpha never accumulates in the field.
    Color c = color;
    c.a *= CanvasGroup::EffectiveAlpha(GetSceneObject());
    return c;
}

}  // namespace Engine
