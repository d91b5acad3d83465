#pragma once
// SettingsSlider: binds the slider on its object to one of the four volume
// settings. Each enable shows the setting in the slider; each change of the
// slider writes the setting (whose own limits then apply: a slider moved
// to 0 stores AudioMin while it still shows 0).

#include "engine/reflect/EnumInfo.h"
#include "engine/ui/Slider.h"
#include "game/ui/SettingsControl.h"

namespace TheGame::UI {

class SettingsSlider : public SettingsControl<Engine::Slider, float> {
public:
    enum class SliderTargetOption { MasterVolume = 0, MusicVolume = 1, SFXVolume = 2, VoiceVolume = 3 };
    friend constexpr auto EnumMembers(SliderTargetOption) {
        using O = SliderTargetOption;
        return std::to_array<Engine::EnumMember<O>>(
            {{"MasterVolume", O::MasterVolume}, {"MusicVolume", O::MusicVolume}, {"SFXVolume", O::SFXVolume}, {"VoiceVolume", O::VoiceVolume}});
    }

    SliderTargetOption TargetProperty = SliderTargetOption::MasterVolume;
    Engine::Ref<Engine::Slider> CachedSlider;

    // Raise Varrow::NotImplementedException for a TargetProperty outside the enumeration.
    void SetValue(float value) override;
    float GetValue() override;

    template <class B>
    static void Describe(B& t) {
        t.Field("TargetProperty", &SettingsSlider::TargetProperty);
        t.Field("CachedSlider", &SettingsSlider::CachedSlider);
        t.Method("SetValue", &SettingsSlider::SetValue);
        t.template Requires<Engine::Slider>();
    }

protected:
    Engine::Ref<Engine::Slider>& CachedControl() override { return CachedSlider; }
};

}  // namespace TheGame::UI
