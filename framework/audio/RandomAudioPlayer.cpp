#include "framework/audio/RandomAudioPlayer.h"

#include "engine/core/Random.h"

namespace Varrow::Audio {

void RandomAudioPlayer::OnReset() { CachedAudioSource = GetComponent<Engine::AudioSource>(); }

void RandomAudioPlayer::OnCreate() {
    if (!CachedAudioSource) CachedAudioSource = GetComponent<Engine::AudioSource>();
}

void RandomAudioPlayer::Play() {
    Stop();
    PlayAdditive();
}

void RandomAudioPlayer::PlayAdditive() {
    const auto drawn = Clips.SelectRandomValues();
    _clipsToPlay.insert(_clipsToPlay.end(), drawn.begin(), drawn.end());
    if (_playingRoutine.IsRunning()) return;
    _playingRoutine = StartRoutine(PlayingClipsQueue());
    // A first pass that found nothing to play has ended already: idle.
    if (!_playingRoutine.IsRunning()) _playingRoutine = {};
}

void RandomAudioPlayer::Stop() {
    if (CachedAudioSource) CachedAudioSource->Stop();
    _clipsToPlay.clear();
    if (_playingRoutine.IsRunning()) StopRoutine(_playingRoutine);
    _playingRoutine = {};
}

Engine::Routine RandomAudioPlayer::PlayingClipsQueue() {
    for (;;) {
        if (_clipsToPlay.empty()) {
            _playingRoutine = {};
            co_return;
        }
        const Engine::Ref<Engine::AudioClip> clip = _clipsToPlay.front();
        _clipsToPlay.pop_front();
        if (!clip) continue;
        float wait = clip->Length();
        Engine::AudioSource* source = CachedAudioSource.Get();
        if (RandomizePitch) {
            const float pitch = 1.0f + Engine::Random::Range(-PitchRange, PitchRange);
            if (source) source->SetPitch(pitch);
            wait /= pitch;
        }
        if (source) source->PlayOneShot(clip.Get(), 1.0f);
        co_await Engine::WaitSeconds(wait);
    }
}

}  // namespace Varrow::Audio
