#include "engine/ui/RectTransform.h"

#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
const RectTransform* ParentRect(const SceneObject& object) {
    for (SceneObject* p = object.Parent(); p; p = p->Parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}
}  // namespace

RectTransform::Result RectTransform::Layout() const {
    const SceneObject& object = GetSceneObject();
    const RectTransform* parent = ParentRect(object);
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas && !parent) return canvas->RootLayout();

    Result base;
    if (parent) base = parent->Layout();
    else base.rect = {0, 0, float(Screen::Width()), float(Screen::Height())};

    const Vector2 pmin = base.rect.Min(), psize = base.rect.Size();
    const Vector2 amin = pmin + anchorMin * psize;
    const Vector2 amax = pmin + anchorMax * psize;
    const Vector3& lp = GetTransform().LocalPosition();
    const Vector3& ls = GetTransform().LocalScale();
    Vector2 size = (amax - amin) + sizeDelta * base.scale;
    const Vector2 pivotPoint = amin + (amax - amin) * pivot + (anchoredPosition + Vector2(lp.x, lp.y)) * base.scale;
    size *= Vector2(ls.x, ls.y);
    const Vector2 min = pivotPoint - pivot * size;
    return {{min.x, min.y, size.x, size.y}, base.scale * Vector2(ls.x, ls.y)};
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

}  // namespace Engine
