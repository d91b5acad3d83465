/*
 * Every play request first asks Silent(), which hands back the cached source only while it exists
 * and is not playing; otherwise the request is dropped, not queued for later.
 */
#include "framework/audio/PlayAudioIfNot.h"

namespace Varrow::Audio {

void PlayAudioIfNot::OnReset() { CachedAudioSource = GetComponent<Engine::AudioSource>(); }

void PlayAudioIfNot::OnCreate() {
    // A reference that is already set wins; the lookup only fills an empty one.
    if (!CachedAudioSource) CachedAudioSource = GetComponent<Engine::AudioSource>();
}

Engine::AudioSource* PlayAudioIfNot::Silent() const {
    Engine::AudioSource* source = CachedAudioSource.Get();
    return source && !source->IsPlaying() ? source : nullptr;
}

void PlayAudioIfNot::Play() {
    if (auto* s = Silent()) s->Play();
}

void PlayAudioIfNot::PlayDelayed(float delay) {
    if (auto* s = Silent()) s->PlayDelayed(delay);
}

void PlayAudioIfNot::PlayOneShot(Engine::AudioClip* clip, float volumeScale) {
    if (auto* s = Silent()) s->PlayOneShot(clip, volumeScale);
}

}  // namespace Varrow::Audio
