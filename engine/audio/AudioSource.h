#pragma once
// AudioSource: plays clips on its scene object, into a mixer group.
//
// - Play() restarts the source's own clip from its start; PlayDelayed(s) does
//   so after s seconds (the source counts as playing while it waits).
// - PlayOneShot(clip, scale) plays another clip once at volume x scale, on
//   top of whatever plays, without touching Clip(); one-shots end by
//   themselves and do not loop.
// - IsPlaying() is true while the own clip or any one-shot plays.
// - Stop() stops the own clip and every one-shot. Stopping, disabling or
//   destroying the source (a scene change too) fades its voices out over a
//   few milliseconds, so nothing clicks.
// - Volume and pitch changes reach the voices already playing; pitch scales
//   both the speed and the length (pitch 2 plays a clip in half its time).
// - playOnAwake plays the own clip each time the source is enabled.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    bool playOnAwake = true;

    AudioSource() { _oneShots.reserve(4); }  // one-shots in play add no storage

    AudioClip* Clip() const { return _clip.Get(); }
    void SetClip(AudioClip* clip) { _clip = clip; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    AudioMixerGroup* OutputAudioMixerGroup() const { return _output.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { _output = group; }

    bool IsPlaying() const;
    void Play();
    void PlayDelayed(float delay);
    void PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1.0f); }
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void Stop();

    template <class B>
    static void Describe(B& t) {
        t.Field("clip", &AudioSource::_clip);
        t.Field("volume", &AudioSource::_volume);
        t.Field("pitch", &AudioSource::_pitch);
        t.Field("loop", &AudioSource::_loop);
        t.Field("playOnAwake", &AudioSource::playOnAwake);
        t.Field("outputAudioMixerGroup", &AudioSource::_output);
        t.Method("Play", &AudioSource::Play);
        t.Method("PlayDelayed", &AudioSource::PlayDelayed);
        t.Method("Stop", &AudioSource::Stop);
        t.Setter("Volume", &AudioSource::SetVolume);
        t.Setter("Pitch", &AudioSource::SetPitch);
        t.Setter("Loop", &AudioSource::SetLoop);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceHandle voice;
        float scale;
    };
    void Start(double delay);
    int Group() const;
    void StopVoices();

    Ref<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    Ref<AudioMixerGroup> _output;
    VoiceHandle _voice;
    std::vector<OneShot> _oneShots;
};

}  // namespace Engine
