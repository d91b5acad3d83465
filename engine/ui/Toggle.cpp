/*
 * Keeps the check graphic in step with the on/off state, updating it before listeners are told of
 * a change.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) return;
    _isOn = on;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(_isOn);
}

void Toggle::Switch() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Set skips an equal value, so the starting state has to be shown here.
    UpdateVisuals();
}

void Toggle::UpdateVisuals() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

}  // namespace Engine
