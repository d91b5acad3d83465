/*
 * Carries a toggle's boolean to and from one of three switches on the shared
 * ApplicationSettingsBase instance. TargetProperty picks the switch anew on each call, so changing
 * it takes effect at the next read or write.
 */
#include "game/ui/SettingsToggle.h"

#include <string>

#include "framework/NotImplementedException.h"
#include "framework/ApplicationSettingsBase.h"

namespace TheGame::UI {

namespace {
// Marked noreturn so that GetValue may end in this call without returning a value.
[[noreturn]] void Unknown(SettingsToggle::ToggleTargetOption option) {
    throw Varrow::NotImplementedException("SettingsToggle: no switch setting for TargetProperty " +
                                          std::to_string(int(option)));
}
}  // namespace

void SettingsToggle::SetValue(bool value) {
    Varrow::ApplicationSettingsBase& settings = Varrow::ApplicationSettingsBase::Instance();
    switch (TargetProperty) {
        case ToggleTargetOption::ShowFPS: settings.SetShowFps(value); return;
        case ToggleTargetOption::AnimMenus: settings.SetAnimMenus(value); return;
        case ToggleTargetOption::Postprocessing: settings.SetPostProcessing(value); return;
    }
    // Reached only when TargetProperty holds a number outside the three cases, such as 3.
    Unknown(TargetProperty);
}

bool SettingsToggle::GetValue() {
    Varrow::ApplicationSettingsBase& settings = Varrow::ApplicationSettingsBase::Instance();
    switch (TargetProperty) {
        case ToggleTargetOption::ShowFPS: return settings.ShowFps();
        case ToggleTargetOption::AnimMenus: return settings.AnimMenus();
        case ToggleTargetOption::Postprocessing: return settings.PostProcessing();
    }
    Unknown(TargetProperty);
}

}  // namespace TheGame::UI
