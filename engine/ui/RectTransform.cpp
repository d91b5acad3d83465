/*
 * Computes UI boxes from anchors, pivot, offsets and scale. Layout recurses up to the root canvas
 * or the screen and caches nothing, so each call sees current values but costs a walk up the
 * hierarchy. The pivot methods build on its result.
 */
#include "engine/ui/RectTransform.h"

#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
// Ancestors without a RectTransform are skipped, so they add neither a box nor a scale.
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
    // With a parent 800 wide from 0 at scale 2, both anchors and the pivot at 0.5, sizeDelta 100
    // and anchoredPosition 10, the size is 200, the pivot point 400 + 20 = 420 and the left edge
    // 320.
    const Vector2 pivotPoint = amin + (amax - amin) * pivot + (anchoredPosition + Vector2(lp.x, lp.y)) * base.scale;
    // Scaling after the pivot point is fixed makes the box grow around it.
    size *= Vector2(ls.x, ls.y);
    const Vector2 min = pivotPoint - pivot * size;
    return {{min.x, min.y, size.x, size.y}, base.scale * Vector2(ls.x, ls.y)};
}

Vector2 RectTransform::PivotPosition() const {
    const Rect r = Layout().rect;
    return r.Min() + pivot * r.Size();
}

void RectTransform::SetPivotPosition(Vector2 point) {
    const Result now = Layout();
    const Vector3& ls = GetTransform().LocalScale();
    // The scale the parent lends to local offsets.
    const Vector2 parentScale{ls.x != 0 ? now.scale.x / ls.x : 1.0f, ls.y != 0 ? now.scale.y / ls.y : 1.0f};
    const Vector2 delta = point - (now.rect.Min() + pivot * now.rect.Size());
    Vector3 lp = GetTransform().LocalPosition();
    // Screen distance becomes local units: 30 pixels at parent scale 2 add 15. An axis with zero
    // scale stays put.
    if (parentScale.x != 0) lp.x += delta.x / parentScale.x;
    if (parentScale.y != 0) lp.y += delta.y / parentScale.y;
    GetTransform().SetLocalPosition(lp);
}

// The pivot and the transform's local position and scale are kept, so they can still shift or
// resize the box.
void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

}  // namespace Engine
