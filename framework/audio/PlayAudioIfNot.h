#pragma once
// PlayAudioIfNot: forwards play requests to the audio source on its object
// only while that source is silent, so a repeated trigger does not restart a
// sound that still plays.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace Varrow::Audio {

class PlayAudioIfNot : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSource> CachedAudioSource;

    void Play();
    void PlayDelayed(float delay);
    void PlayOneShot(Engine::AudioClip* clip, float volumeScale);
    void PlayOneShot(Engine::AudioClip* clip) { PlayOneShot(clip, 1.0f); }

    template <class B>
    static void Describe(B& t) {
        t.Field("CachedAudioSource", &PlayAudioIfNot::CachedAudioSource);
        t.Method("Play", &PlayAudioIfNot::Play);
        t.Method("PlayDelayed", &PlayAudioIfNot::PlayDelayed);
        t.template Requires<Engine::AudioSource>();
    }

protected:
    void OnReset() override;
    void OnCreate() override;

private:
    // The source, when there is one and it is silent.
    Engine::AudioSource* Silent() const;
};

}  // namespace Varrow::Audio
