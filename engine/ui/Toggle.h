#pragma once
// Toggle: an on/off switch. A click flips it; its check graphic is shown
// while it is on (the graphic component is enabled and disabled).
//
// SetIsOn fires OnValueChanged only when the state changes;
// SetIsOnWithoutNotify never fires. Selected, submit and the left and right
// keys flip it too.

#include "engine/events/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler, public IMoveHandler, public ISubmitHandler {
public:
    Ref<Graphic> graphic;  // the check mark
    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    // Flips the state as a click does (ignored when not interactable).
    void Switch();

    void OnPointerClick(const PointerEventData&) override { Switch(); }
    void OnSubmit() override { Switch(); }
    bool OnMove(MoveDirection direction) override {
        if (!IsHorizontal(direction)) return false;
        Switch();
        return true;
    }

    template <class B>
    static void Describe(B& t) {
        Selectable::Describe(t);
        t.Field("graphic", &Toggle::graphic);
        t.Field("isOn", &Toggle::_isOn);
        t.Field("OnValueChanged", &Toggle::OnValueChanged);
        t.Setter("IsOn", &Toggle::SetIsOn);
        t.Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
        t.Method("Switch", &Toggle::Switch);
    }

protected:
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    void UpdateVisuals();

    bool _isOn = true;
};

}  // namespace Engine
