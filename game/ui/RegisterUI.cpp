/*
 * Tells the engine's registry about the settings screen's enums, list items and components, each
 * under a fixed string name. The enums are given as explicit name and value pairs, while the
 * classes are passed as template arguments with just their name.
 */
#include "game/ui/RegisterUI.h"

#include "engine/reflect/Registry.h"
#include "game/SetupPostProcessing.h"
#include "game/ui/FpsLabel.h"
#include "game/ui/LanguageDropdown.h"
#include "game/ui/ResolutionDropdown.h"
#include "game/ui/SettingsSlider.h"
#include "game/ui/SettingsToggle.h"

namespace TheGame::UI {

void RegisterUI(Engine::Registry& registry) {
    using Slider = SettingsSlider::SliderTargetOption;
    // These pairs repeat the ones in SettingsSlider's EnumMembers, so a new volume option has to
    // be added in both places, and in the switches of SetValue and GetValue.
    registry.Enum<Slider>("SettingsSlider.SliderTargetOption", {{"MasterVolume", Slider::MasterVolume},
                                                                {"MusicVolume", Slider::MusicVolume},
                                                                {"SFXVolume", Slider::SFXVolume},
                                                                {"VoiceVolume", Slider::VoiceVolume}});
    using Toggle = SettingsToggle::ToggleTargetOption;
    registry.Enum<Toggle>("SettingsToggle.ToggleTargetOption", {{"ShowFPS", Toggle::ShowFPS},
                                                                {"AnimMenus", Toggle::AnimMenus},
                                                                {"Postprocessing", Toggle::Postprocessing}});
    registry.Type<SettingsSlider>("SettingsSlider");
    registry.Type<SettingsToggle>("SettingsToggle");
    // The item structs are registered as types of their own, since the dropdowns' lists hold them
    // by value.
    registry.Type<LanguageDropdownItem>("LanguageDropdownItem");
    registry.Type<LanguageDropdown>("LanguageDropdown");
    registry.Type<ResolutionDropdownItem>("ResolutionDropdownItem");
    registry.Type<ResolutionDropdown>("ResolutionDropdown");
    registry.Type<FpsLabel>("FpsLabel");
    registry.Type<SetupPostProcessing>("SetupPostProcessing");
}

}  // namespace TheGame::UI
