#pragma once
// WebAudioDevice: the toolchain's OpenAL (on Web Audio) fed by the engine's
// VoiceMixer. The browser has no audio thread of ours, so each frame the
// main thread mixes as many blocks as keep a few queued ahead of the
// player (Advance): about 85 ms at 48 kHz, enough for a frame at 12 fps.
// The browser starts the sound on the page's first touch or key.

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

class WebAudioDevice : public AudioDevice {
public:
    static constexpr int BlockFrames = 1024;
    static constexpr int Blocks = 4;

    // Opens the default device; null with `why` filled when none opens.
    static std::unique_ptr<WebAudioDevice> Open(std::string& why);
    ~WebAudioDevice() override;

    int SampleRate() const override { return _rate; }
    void Attach(VoiceMixer* mixer) override { _mixer = mixer; }
    void Advance(double seconds) override;
    // A paused device plays nothing and the voices wait where they are.
    void SetPaused(bool paused);

private:
    WebAudioDevice() = default;
    void Fill(ALuint buffer);

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    ALuint _source = 0;
    std::array<ALuint, Blocks> _buffers{};
    std::vector<float> _block = std::vector<float>(2 * BlockFrames);
    int _rate = 48000;
    bool _paused = false;
    VoiceMixer* _mixer = nullptr;
};

}  // namespace Engine
