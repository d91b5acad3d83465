/*
 * Tracks the hover and press flags of a control and derives its visual state from them, the event
 * system's selection and the canvas groups. Button adds the click.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(GetSceneObject()); }

void Selectable::Select() {
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedObject(&GetSceneObject());
}

bool Selectable::IsSelected() const {
    EventSystem* es = EventSystem::Current();
    return es && es->SelectedObject() == &GetSceneObject();
}

// The first match wins: a pressed control that is also selected and hovered shows Pressed.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pressed) return SelectionState::Pressed;
    if (IsSelected()) return SelectionState::Selected;
    if (_hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    Select();
}

// Clearing both flags keeps a re-enabled control from showing an old hover or press.
void Selectable::OnDisable() {
    _hovered = false;
    _pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    // Checked here because Press can also be called without a pointer click.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

}  // namespace Engine
