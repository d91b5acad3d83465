#pragma once
// SelectionNavigator: moves the current event system's selection between
// selectables with a direction (arrow keys, a stick), submits to the selected
// control (Enter, a controller's south button) and cancels (Escape, the east
// button). It is driven by events: wire an action's performed and canceled
// phases to OnNavigate, OnSubmit and OnCancel, or call Move, Submit and
// Cancel from code.
//
// A move goes to the selected control first (NavigationEvents.h): a slider
// steps its value, a switch flips, a dropdown picks the next option or moves
// in its open list. When the control does not use it, the selection moves:
// among the active, interactable and navigable selectables on screen whose
// centre no other control's graphic covers (the rest of the screen behind an
// open menu or dropdown list), the nearest one whose centre lies in the
// direction (within 60 degrees of it, nearer ones and straighter ones
// first). With nothing selected (or the selection hidden), any direction
// selects the topmost of them. A stick held in one direction moves once; it
// moves again after it turns to another direction or comes back to rest.
//
// Submit presses a button, flips a switch, opens a dropdown's list or chooses
// the selected option in it. Cancel goes to the cancel handlers of the
// selected object and above, nearest first, until one takes it: an open
// dropdown list closes; with none open, a menu's PressOnCancel presses its
// close button.

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputAction.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Graphic;

class SelectionNavigator : public Component {
public:
    // Moves the selection one step; false when there was nowhere to go.
    bool Move(Vector2 direction);
    // Submits to the selected control; false when none takes it.
    bool Submit();
    // Cancels at the selected control or above (closes an open dropdown
    // list, else presses a menu's close button); false when nothing took it.
    static bool Cancel();

    void OnNavigate(const CallbackContext& context);
    void OnSubmit(const CallbackContext& context);
    void OnCancel(const CallbackContext& context);

    // The selected selectable, if it is active and on screen.
    static Selectable* CurrentSelection();

    template <class B>
    static void Describe(B& t) {
        t.Method("OnNavigate", &SelectionNavigator::OnNavigate);
        t.Method("OnSubmit", &SelectionNavigator::OnSubmit);
        t.Method("OnCancel", &SelectionNavigator::OnCancel);
        t.Method("Submit", &SelectionNavigator::SubmitFromEvent);
        t.Method("Cancel", &SelectionNavigator::CancelFromEvent);
    }

private:
    void SubmitFromEvent() { Submit(); }
    void CancelFromEvent() { Cancel(); }
    std::vector<Graphic*> _hits;  // kept for the cover test: no allocation
    int _dx = 0, _dy = 0;  // the direction the stick rests in
};

// PressOnCancel: on a menu's root object, a cancel (Escape, a controller's
// east button) with the selection anywhere in the menu presses `button`, the
// menu's close or back button, so that cancelling does all the button does.
// It takes the cancel only while the button is active and interactable.
class PressOnCancel : public Component, public ICancelHandler {
public:
    Ref<Button> button;

    bool OnCancel() override;

    template <class B>
    static void Describe(B& t) {
        t.Field("button", &PressOnCancel::button);
    }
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
    Graphic* TintedGraphic();

    Ref<Graphic> _graphic;  // found once; looked up again only when it is gone
    Color _normal{1, 1, 1, 1};
    bool _tinted = false;
};

}  // namespace Engine
