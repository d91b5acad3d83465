/*
 * Converts linear volumes to decibels and writes them to named mixer parameters. The first pass in
 * OnStart and the later notifications use the same four setters, which ignore the old value and
 * end in Apply.
 */
#include "game/SetupAudioMixer.h"

#include <cmath>

#include "framework/ApplicationSettingsBase.h"

namespace TheGame {

float SetupAudioMixer::ToDecibels(float volume) {
    // The negated test also catches NaN, which fails every comparison; the logarithm of 0 would be
    // minus infinity.
    if (!(volume > 0.0f)) return Engine::Decibels::Min;
    const float level = std::log10(volume);
    // A volume of 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
    return level * 20.0f;
}

void SetupAudioMixer::Apply(const char* parameter, float volume) {
    if (!Mixer) return;
    Mixer->SetFloat(parameter, ToDecibels(volume));
}

void SetupAudioMixer::SetMasterVolume(float, float newVal) { Apply("MasterVolume", newVal); }
void SetupAudioMixer::SetMusicVolume(float, float newVal) { Apply("MusicVolume", newVal); }
void SetupAudioMixer::SetSfxVolume(float, float newVal) { Apply("SFXVolume", newVal); }
void SetupAudioMixer::SetVoiceVolume(float, float newVal) { Apply("VoiceVolume", newVal); }

void SetupAudioMixer::OnCreate() {
    auto& settings = Varrow::ApplicationSettingsBase::Instance();
    // The subscriptions live as long as the component: a disabled one still follows.
    _master = settings.OnMasterVolumeChange.Subscribe([this](float o, float n) { SetMasterVolume(o, n); });
    _music = settings.OnMusicVolumeChange.Subscribe([this](float o, float n) { SetMusicVolume(o, n); });
    _sfx = settings.OnSfxVolumeChange.Subscribe([this](float o, float n) { SetSfxVolume(o, n); });
    _voice = settings.OnVoiceVolumeChange.Subscribe([this](float o, float n) { SetVoiceVolume(o, n); });
}

void SetupAudioMixer::OnStart() {
    auto& settings = Varrow::ApplicationSettingsBase::Instance();
    // The subscriptions report only changes, so the present values are pushed once here.
    SetMasterVolume(0, settings.MasterVolume());
    SetMusicVolume(0, settings.MusicVolume());
    SetSfxVolume(0, settings.SfxVolume());
    SetVoiceVolume(0, settings.VoiceVolume());
}

void SetupAudioMixer::OnDestroy() {
    // The handlers capture this and must not outlive the component.
    _master.Reset();
    _music.Reset();
    _sfx.Reset();
    _voice.Reset();
}

}  // namespace TheGame
