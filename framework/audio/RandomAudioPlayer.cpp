/*
 * Draws clips into _drawn, appends them to _clipsToPlay, and lets a single coroutine consume that
 * vector through _queueHead. The coroutine and the public calls share this state between waits, so
 * neither may assume the queue is unchanged after a wait.
 */
#include "framework/audio/RandomAudioPlayer.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace Varrow::Audio {

void RandomAudioPlayer::OnReset() { CachedAudioSource = GetComponent<Engine::AudioSource>(); }

void RandomAudioPlayer::OnCreate() {
    if (!CachedAudioSource) CachedAudioSource = GetComponent<Engine::AudioSource>();
    // With MaxSelected at 6, this reserves 6 drawn clips and 12 queued ones; the floor of 4 gives
    // at least 4 and 8.
    const std::size_t most = std::max<std::size_t>(Clips.MaxSelected(), 4);
    _drawn.reserve(most);
    _clipsToPlay.reserve(2 * most);
}

void RandomAudioPlayer::Play() {
    Stop();
    PlayAdditive();
}

void RandomAudioPlayer::PlayAdditive() {
    Clips.SelectRandomValues(_drawn);
    // Played entries are dropped from the front first, keeping the storage.
    if (_queueHead > 0 && _clipsToPlay.size() + _drawn.size() > _clipsToPlay.capacity()) {
        // With capacity 8, size 7, head 5 and 2 drawn, 9 would exceed 8, so the 5 played entries
        // go and the queue becomes 4 long without reallocating.
        _clipsToPlay.erase(_clipsToPlay.begin(), _clipsToPlay.begin() + std::ptrdiff_t(_queueHead));
        _queueHead = 0;
    }
    _clipsToPlay.insert(_clipsToPlay.end(), _drawn.begin(), _drawn.end());
    _drawn.clear();
    // A running routine compares the head with the current size on each pass, so it reaches the
    // new entries by itself.
    if (_playingRoutine.IsRunning()) return;
    _playingRoutine = StartRoutine(PlayingClipsQueue());
    // A first pass that found nothing to play has ended already: idle.
    if (!_playingRoutine.IsRunning()) _playingRoutine = {};
}

void RandomAudioPlayer::Stop() {
    if (CachedAudioSource) CachedAudioSource->Stop();
    _clipsToPlay.clear();
    _queueHead = 0;
    if (_playingRoutine.IsRunning()) StopRoutine(_playingRoutine);
    _playingRoutine = {};
}

Engine::Routine RandomAudioPlayer::PlayingClipsQueue() {
    for (;;) {
        if (_queueHead == _clipsToPlay.size()) {
            _clipsToPlay.clear();
            _queueHead = 0;
            _playingRoutine = {};
            co_return;
        }
        // Copied, and the head advanced, before the wait, because PlayAdditive may shift the
        // vector while the routine is suspended.
        const Engine::Ref<Engine::AudioClip> clip = _clipsToPlay[_queueHead++];
        if (!clip) continue;
        float wait = clip->Length();
        Engine::AudioSource* source = CachedAudioSource.Get();
        if (RandomizePitch) {
            const float pitch = 1.0f + Engine::Random::Range(-PitchRange, PitchRange);
            if (source) source->SetPitch(pitch);
            // A higher pitch shortens playback: a 5 second clip at pitch 1.25 waits 4 seconds.
            wait /= pitch;
        }
        if (source) source->PlayOneShot(clip.Get(), 1.0f);
        co_await Engine::WaitSeconds(wait);
    }
}

}  // namespace Varrow::Audio
