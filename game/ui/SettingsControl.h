#pragma once
// SettingsControl<Control, T>: what the settings components share, once.
// When created it takes the control on its object if the control field is
// unset, lets the component prepare it (the dropdowns build their options)
// and adds SetValue as a listener of the control's value-changed event. Each
// enable shows GetValue() in the control, which reports a change through
// that event (see ISettingsControl). When destroyed it removes the listener.
// Added or reset in the editor, it sets the control field to the control on
// its object.

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/ui/ISettingsControl.h"

namespace Engine {
class Dropdown;
class Slider;
class Toggle;
}  // namespace Engine

namespace TheGame::UI {

// Sets a control's value as the player would (value-changed fires when it changes).
void ShowInControl(Engine::Slider& slider, float value);
void ShowInControl(Engine::Toggle& toggle, bool value);
void ShowInControl(Engine::Dropdown& dropdown, int value);

template <class Control, class T>
class SettingsControl : public Engine::Component, public ISettingsControl<T> {
protected:
    // The component's control field (CachedSlider, CachedToggle, CachedDropdown).
    virtual Engine::Ref<Control>& CachedControl() = 0;
    // Once, when created, before listening.
    virtual void PrepareControl(Control&) {}

    void OnReset() override { CachedControl() = GetComponent<Control>(); }
    void OnCreate() override {
        Engine::Ref<Control>& cached = CachedControl();
        if (!cached) cached = GetComponent<Control>();
        Control* control = cached.Get();
        if (!control) return;
        PrepareControl(*control);
        _listened = control;
        _listener = control->OnValueChanged.AddListener([this](T value) { this->SetValue(value); });
    }
    void OnEnable() override {
        if (Control* control = CachedControl().Get()) ShowInControl(*control, this->GetValue());
    }
    void OnDestroy() override {
        if (Control* control = _listened.Get()) control->OnValueChanged.RemoveListener(_listener);
    }

private:
    typename Engine::Event<T>::ListenerId _listener{};
    Engine::Ref<Control> _listened;
};

}  // namespace TheGame::UI
