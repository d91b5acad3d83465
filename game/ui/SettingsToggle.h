#pragma once
// SettingsToggle: binds the toggle on its object to one of the three
// switches of the settings. Each enable shows the setting in the toggle;
// each change of the toggle writes the setting.

#include "engine/reflect/EnumInfo.h"
#include "engine/ui/Toggle.h"
#include "game/ui/SettingsControl.h"

namespace TheGame::UI {

class SettingsToggle : public SettingsControl<Engine::Toggle, bool> {
public:
    enum class ToggleTargetOption { ShowFPS = 0, AnimMenus = 1, Postprocessing = 2 };
    friend constexpr auto EnumMembers(ToggleTargetOption) {
        using O = ToggleTargetOption;
        return std::to_array<Engine::EnumMember<O>>(
            {{"ShowFPS", O::ShowFPS}, {"AnimMenus", O::AnimMenus}, {"Postprocessing", O::Postprocessing}});
    }

    ToggleTargetOption TargetProperty = ToggleTargetOption::ShowFPS;
    Engine::Ref<Engine::Toggle> CachedToggle;

    // Raise Varrow::NotImplementedException for a TargetProperty outside the enumeration.
    void SetValue(bool value) override;
    bool GetValue() override;

    template <class B>
    static void Describe(B& t) {
        t.Field("TargetProperty", &SettingsToggle::TargetProperty);
        t.Field("CachedToggle", &SettingsToggle::CachedToggle);
        t.Method("SetValue", &SettingsToggle::SetValue);
        t.template Requires<Engine::Toggle>();
    }

protected:
    Engine::Ref<Engine::Toggle>& CachedControl() override { return CachedToggle; }
};

}  // namespace TheGame::UI
