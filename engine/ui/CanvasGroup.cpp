/*
 * Combines the settings of the enabled groups from an object up through its parents: alphas
 * multiply, switches are and-ed, and no group at all gives 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
template <class Fn>
void WalkGroups(const SceneObject& object, Fn&& fn) {
    // Straight over the components (no list of groups): hit tests and
    // drawing walk this for every graphic.
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components()) {
            const CanvasGroup* g = ObjectCast<CanvasGroup>(c.get());
            // A disabled group is skipped entirely, so its ignoreParentGroups does not end the
            // walk either.
            if (!g || g->IsDestroyed() || !g->Enabled()) continue;
            fn(*g);
            // Tested after fn, so the stopping group's own values still count.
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
