#pragma once
// Selectable: a UI control that can be hovered, pressed and selected (keyboard
// or controller focus). Button adds a click event.

#include "engine/events/Event.h"
#include "engine/ui/NavigationEvents.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable = true;
    // False: keyboard and controller navigation pass it by (the pointer still works it).
    bool navigable = true;

    // Its own switch and every canvas group above allow interaction.
    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    // Makes this control's object the selected object of the current event system.
    void Select();
    bool IsSelected() const;
    bool IsHovered() const { return _hovered; }
    bool IsPressed() const { return _pressed; }
    SelectionState CurrentSelectionState() const;

    void OnPointerEnter(const PointerEventData&) override { _hovered = true; }
    void OnPointerExit(const PointerEventData&) override { _hovered = false; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override { _pressed = false; }

    template <class B>
    static void Describe(B& t) {
        t.Field("interactable", &Selectable::interactable);
        t.Field("navigable", &Selectable::navigable);
        t.Setter("Interactable", &Selectable::SetInteractable);
        t.Method("Select", &Selectable::Select);
        t.template Requires<RectTransform>();
    }

protected:
    void OnDisable() override;

private:
    bool _hovered = false;
    bool _pressed = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> OnClick;

    void OnPointerClick(const PointerEventData&) override;
    void OnSubmit() override { Press(); }
    // Clicks the button from code (ignored when it is not interactable).
    void Press();

    template <class B>
    static void Describe(B& t) {
        Selectable::Describe(t);
        t.Field("OnClick", &Button::OnClick);
        t.Method("Press", &Button::Press);
    }
};

}  // namespace Engine
