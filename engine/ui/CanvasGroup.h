#pragma once
// CanvasGroup: alpha and input switches for a whole UI subtree. Groups
// multiply their alpha down the hierarchy; `interactable` and
// `blocksRaycasts` hold for a subtree only when every group above allows
// them. `ignoreParentGroups` stops the walk at this group.

#include "engine/scene/Component.h"

namespace Engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    // The combined values of the enabled groups on `object` and above.
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

    template <class B>
    static void Describe(B& t) {
        t.Field("alpha", &CanvasGroup::alpha);
        t.Field("interactable", &CanvasGroup::interactable);
        t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
        t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
        t.Setter("Alpha", &CanvasGroup::SetAlpha);
    }
};

}  // namespace Engine
