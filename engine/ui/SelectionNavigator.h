#pragma once
// SelectionNavigator: moves the current event system's selection between
// selectables with a direction (arrow keys, a stick) and presses the selected
// button (Enter, a controller's south button). It is driven by events: wire an
// action's performed and canceled phases to OnNavigate and OnSubmit, or call
// Move and Submit from code.
//
// Moving picks, among the active and interactable selectables on screen, the
// nearest one whose centre lies in the direction (within 60 degrees of it,
// nearer ones and straighter ones first). With nothing selected (or the
// selection hidden), any direction selects the topmost selectable of the
// screen. A stick held in one direction moves once; it moves again after
// it turns to another direction or comes back to rest.

#include "engine/core/Math.h"
#include "engine/input/InputAction.h"
#include "engine/scene/Component.h"

namespace Engine {

class Selectable;

class SelectionNavigator : public Component {
public:
    // Moves the selection one step; false when there was nowhere to go.
    bool Move(Vector2 direction);
    // Presses the selected button (if it is a button, active and interactable).
    bool Submit();

    void OnNavigate(const CallbackContext& context);
    void OnSubmit(const CallbackContext& context);

    // The selected selectable, if it is active and on screen.
    static Selectable* CurrentSelection();

    template <class B>
    static void Describe(B& t) {
        t.Method("OnNavigate", &SelectionNavigator::OnNavigate);
        t.Method("OnSubmit", &SelectionNavigator::OnSubmit);
        t.Method("Submit", &SelectionNavigator::SubmitFromEvent);
    }

private:
    void SubmitFromEvent() { Submit(); }
    int _dx = 0, _dy = 0;  // the direction the stick rests in
};

// SelectedTint: colours a graphic while its selectable is the selected one,
// so keyboard and controller players see where the selection is.
class SelectedTint : public Component {
public:
    Ref<Selectable> target;  // default: the selectable on this object
    Color selectedColor{1.0f, 0.85f, 0.3f, 1.0f};

    template <class B>
    static void Describe(B& t) {
        t.Field("target", &SelectedTint::target);
        t.Field("selectedColor", &SelectedTint::selectedColor);
    }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    Color _normal{1, 1, 1, 1};
    bool _tinted = false;
};

}  // namespace Engine
