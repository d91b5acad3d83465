#pragma once
// SetupAudioMixer: carries the four volume settings to the mixer's exposed
// parameters in decibels, once before the first frame and again at every
// change (also while disabled), until the component is destroyed.
//
//   MasterVolume -> "MasterVolume"    MusicVolume -> "MusicVolume"
//   SfxVolume    -> "SFXVolume"       VoiceVolume -> "VoiceVolume"

#include "engine/audio/AudioMixer.h"
#include "engine/events/Notification.h"
#include "engine/scene/Component.h"

namespace Engine {
class Registry;
}

namespace TheGame {

class SetupAudioMixer : public Engine::Component {
public:
    Engine::Ref<Engine::AudioMixer> Mixer;

    // 20 x log10(volume) in single precision; a volume of 0 or below (or not
    // a number), which only an edited settings file can hold, gives -80 dB.
    static float ToDecibels(float volume);

    template <class B>
    static void Describe(B& t) {
        t.Field("Mixer", &SetupAudioMixer::Mixer);
    }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetMasterVolume(float oldVal, float newVal);
    void SetMusicVolume(float oldVal, float newVal);
    void SetSfxVolume(float oldVal, float newVal);
    void SetVoiceVolume(float oldVal, float newVal);
    void Apply(const char* parameter, float volume);

    Engine::ScopedSubscription _master, _music, _sfx, _voice;
};

}  // namespace TheGame
