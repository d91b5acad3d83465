/*
 * Picks the box that a slider or scrollbar measures a pointer against and leaves the projection to
 * PositionAlong.
 */
#include "engine/ui/SlideDirection.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
const RectTransform* ParentBox(const RectTransform* rt) {
    if (!rt) return nullptr;
    // Parents without a RectTransform are passed over, so the track need not be the direct parent.
    for (SceneObject* p = rt->GetSceneObject().Parent(); p; p = p->Parent())
        if (auto* box = p->GetComponent<RectTransform>()) return box;
    return nullptr;
}
}  // namespace

float PositionOnTrack(const RectTransform& own, const RectTransform* handle, const RectTransform* fill, Vector2 point,
                      SlideDirection direction) {
    const RectTransform* track = ParentBox(handle);
    if (!track) track = ParentBox(fill);
    if (!track) track = &own;
    return PositionAlong(track->WorldRect(), point, direction);
}

}  // namespace Engine
