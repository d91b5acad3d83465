/*
 * Routes the slider's value to and from the volume setting that TargetProperty selects. SetValue
 * and GetValue switch over the same options and must stay paired, or the slider would show one
 * setting and write another.
 */
#include "game/ui/SettingsSlider.h"

#include <string>

#include "framework/NotImplementedException.h"
#include "framework/ApplicationSettingsBase.h"

namespace TheGame::UI {

namespace {
// Being noreturn, it lets GetValue end without a return value. The message carries the raw number,
// such as 7, because such a value has no name.
[[noreturn]] void Unknown(SettingsSlider::SliderTargetOption option) {
    throw Varrow::NotImplementedException("SettingsSlider: no volume setting for TargetProperty " +
                                          std::to_string(int(option)));
}
}  // namespace

void SettingsSlider::SetValue(float value) {
    Varrow::ApplicationSettingsBase& settings = Varrow::ApplicationSettingsBase::Instance();
    switch (TargetProperty) {
        case SliderTargetOption::MasterVolume: settings.SetMasterVolume(value); return;
        case SliderTargetOption::MusicVolume: settings.SetMusicVolume(value); return;
        case SliderTargetOption::SFXVolume: settings.SetSfxVolume(value); return;
        case SliderTargetOption::VoiceVolume: settings.SetVoiceVolume(value); return;
    }
    // Reached only when TargetProperty holds a number outside the enumeration, since each case
    // above returns.
    Unknown(TargetProperty);
}

float SettingsSlider::GetValue() {
    Varrow::ApplicationSettingsBase& settings = Varrow::ApplicationSettingsBase::Instance();
    switch (TargetProperty) {
        case SliderTargetOption::MasterVolume: return settings.MasterVolume();
        case SliderTargetOption::MusicVolume: return settings.MusicVolume();
        case SliderTargetOption::SFXVolume: return settings.SfxVolume();
        case SliderTargetOption::VoiceVolume: return settings.VoiceVolume();
    }
    Unknown(TargetProperty);
}

}  // namespace TheGame::UI
