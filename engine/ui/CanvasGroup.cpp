#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
template <class Fn>
void WalkGroups(const SceneObject& object, Fn&& fn) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            fn(*g);
            if (g->ignoreParentGroups) return;
        }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1;
    WalkGroups(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace Engine
