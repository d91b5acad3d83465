/*
 * Looks up the Selectable at creation unless the field already holds one, then passes its object
 * to the current event system on each enable.
 */
#include "framework/ui/SelectThisOnEnable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace Varrow::UI {

void SelectThisOnEnable::OnCreate() {
    if (!_selectable) _selectable = GetComponent<Engine::Selectable>();
}

void SelectThisOnEnable::OnEnable() {
    Engine::EventSystem* es = Engine::EventSystem::Current();
    if (!es || !_selectable) return;
    es->SetSelectedObject(&_selectable->GetSceneObject());
}

}  // namespace Varrow::UI
