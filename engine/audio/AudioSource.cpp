/*
 * Plays one main voice and any number of overlapping one-shots through the audio system, holding
 * only their handles. Volume and pitch changes are stored for later plays and also sent to the
 * voices already started. Starting the main voice replaces the previous one, while one-shots add
 * to a list; disabling or destroying the source stops them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace Engine {

int AudioSource::Group() const { return _output ? _output->Slot() : 0; }

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_voice || !_oneShots.empty()) {
        AudioSystem& audio = AudioSystem::Current();
        audio.SetVolume(_voice, _volume);
        // The scale given at the start is kept per one-shot: volume 0.5 with scale 0.5 plays at
        // 0.25.
        for (const OneShot& s : _oneShots) audio.SetVolume(s.voice, _volume * s.scale);
    }
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    if (_voice || !_oneShots.empty()) {
        AudioSystem& audio = AudioSystem::Current();
        audio.SetPitch(_voice, _pitch);
        for (const OneShot& s : _oneShots) audio.SetPitch(s.voice, _pitch);
    }
}

bool AudioSource::IsPlaying() const {
    if (!_voice && _oneShots.empty()) return false;
    const AudioSystem& audio = AudioSystem::Current();
    if (audio.IsPlaying(_voice)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [&](const OneShot& s) { return audio.IsPlaying(s.voice); });
}

void AudioSource::Start(double delay) {
    if (!IsActiveAndEnabled()) return;
    AudioSystem& audio = AudioSystem::Current();
    // Stopped before the clip is checked, so playing with no clip set still silences the old
    // voice.
    audio.Stop(_voice);
    _voice = {};
    if (!_clip) return;
    PlayRequest r;
    r.clip = _clip->Data();
    r.volume = _volume;
    r.pitch = _pitch;
    r.loop = _loop;
    r.group = Group();
    r.delaySeconds = delay;
    _voice = audio.Play(r);
}

void AudioSource::Play() { Start(0); }

// A negative or NaN delay fails the comparison and starts at once.
void AudioSource::PlayDelayed(float delay) { Start(delay > 0 ? delay : 0); }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!IsActiveAndEnabled() || !IsAlive(clip)) return;
    AudioSystem& audio = AudioSystem::Current();
    // Finished one-shots are dropped here, or the list would grow with each call.
    std::erase_if(_oneShots, [&](const OneShot& s) { return !audio.IsPlaying(s.voice); });
    const float scale = std::max(volumeScale, 0.0f);
    PlayRequest r;
    r.clip = clip->Data();
    r.volume = _volume * scale;
    r.pitch = _pitch;
    r.group = Group();
    if (VoiceHandle v = audio.Play(r)) _oneShots.push_back({v, scale});
}

void AudioSource::StopVoices() {
    // Makes repeated stops cheap, such as a disable followed by a destroy, and leaves the audio
    // system untouched when nothing was started.
    if (!_voice && _oneShots.empty()) return;
    AudioSystem& audio = AudioSystem::Current();
    audio.Stop(_voice);
    _voice = {};
    for (const OneShot& s : _oneShots) audio.Stop(s.voice);
    _oneShots.clear();
}

void AudioSource::Stop() { StopVoices(); }

void AudioSource::OnEnable() {
    if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { StopVoices(); }

void AudioSource::OnDestroy() { StopVoices(); }

}  // namespace Engine
