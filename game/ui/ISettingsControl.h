#pragma once
// ISettingsControl<T>: a settings-screen component that binds one UI
// control to one setting. SetValue writes the setting, GetValue reads it.

namespace TheGame::UI {

template <class T>
class ISettingsControl {
public:
    virtual ~ISettingsControl() = default;
    virtual void SetValue(T value) = 0;
    virtual T GetValue() = 0;
};

}  // namespace TheGame::UI
