#pragma once
// AudioSystem: the running engine's sound. It owns the software mixer,
// connects it to the backend's audio device (or to a headless device when the
// backend has none), hands out voices and keeps each voice's samples alive
// until the mixer reports that voice ended.
//
// Main thread only. Commands go to the mixer through its lock-free ring; if
// the ring is ever full (the device thread stalled), the rest wait here, in
// order, and go out at the end of the frame. At the end of every frame the
// headless device renders the frame's time and the ended voices are
// collected, so IsPlaying turns false in the frame after a clip ran out.
// After the first frame it decodes every clip still waiting for its first
// play, so that no sound is decoded (nor allocated) during steady play.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Service.h"

namespace Engine {

struct VoiceHandle {
    std::uint16_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
};

struct PlayRequest {
    std::shared_ptr<const AudioClipData> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    int group = 0;  // a slot from AddGroup; 0 plays straight to the output
    double delaySeconds = 0;
};

class AudioSystem : public Service {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The running engine's audio system (made on first use).
    static AudioSystem& Current();

    AudioDevice& Device() { return *_device; }
    // The headless device when no sound card plays, else null.
    HeadlessAudioDevice* Headless() { return _headless.get(); }
    int SampleRate() const { return _mixer->SampleRate(); }

    // A new group slot with gain 1 (AudioMixer groups).
    int AddGroup();
    void SetGroupGain(int slot, float gain);

    // Starts a voice; an empty handle when the clip is empty or every voice
    // is in use (logged once).
    VoiceHandle Play(const PlayRequest& request);
    // Fades the voice out over VoiceMixer::FadeSeconds; it stops playing at once.
    void Stop(VoiceHandle voice);
    void SetVolume(VoiceHandle voice, float volume);
    void SetPitch(VoiceHandle voice, float pitch);
    bool IsPlaying(VoiceHandle voice) const;
    // Voices whose slots are taken, fading ones included.
    int VoicesInUse() const;

    // Sends what waits, advances the headless device, collects ended voices.
    void OnStage(FrameStage stage) override;
    StageMask Stages() const override { return StageBit(FrameStage::EndOfFrame); }
    void CollectEnded();

private:
    struct Record {
        std::shared_ptr<const AudioClipData> clip;
        std::uint32_t generation = 0;
        bool busy = false;     // the mixer may still read the clip
        bool playing = false;  // started and neither stopped nor ended
    };
    void Send(const VoiceCommand& command);
    void Flush();
    const Record* Find(VoiceHandle voice) const;

    std::unique_ptr<HeadlessAudioDevice> _headless;
    AudioDevice* _device = nullptr;
    std::unique_ptr<VoiceMixer> _mixer;
    std::array<Record, VoiceMixer::MaxVoices> _records{};
    std::vector<VoiceCommand> _waiting;
    std::uint32_t _nextGeneration = 1;
    int _groups = 1;
    bool _warnedVoices = false;
    int _framesBeforeDecoding = 2;  // ends of frames until the clips waiting for a first play are decoded
    bool _warnedGroups = false;
};

}  // namespace Engine
