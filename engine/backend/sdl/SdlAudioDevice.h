#pragma once
// SdlAudioDevice: SDL's audio device, 48 kHz stereo float (or what SDL
// grants), pulling from the engine's VoiceMixer on SDL's audio thread. The
// device lock is taken only to attach or detach the mixer, never per block.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace Engine {

// WAV files through SDL's reader (PCM, float, ADPCM, A-law and mu-law),
// converted to float; more than two channels are mixed down to stereo. The
// backend installs it as the engine's WAV decoder (AudioDecoders).
bool SdlDecodeWav(std::string_view bytes, AudioClipData& out, std::string& error);

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the default device; null with `why` filled when none opens.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& why);
    ~SdlAudioDevice() override;

    int SampleRate() const override { return _rate; }
    void Attach(VoiceMixer* mixer) override;
    // A paused device plays silence and the voices wait where they are.
    void SetPaused(bool paused);
    bool Paused() const { return _paused; }

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, std::uint8_t* stream, int len);

    std::uint32_t _device = 0;
    int _rate = 48000;
    bool _paused = false;
    VoiceMixer* _mixer = nullptr;  // read on the audio thread, written under the device lock
};

}  // namespace Engine
