#pragma once
// AudioDevice: where the mixed sound goes. A backend with a sound card
// provides one (Backend::AudioOutput); otherwise the audio system uses the
// headless device, which runs the same mixer on the main thread.

#include <cstddef>
#include <vector>

namespace Engine {

class VoiceMixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int SampleRate() const = 0;
    // Connects the mixer the device pulls from; null disconnects. Main thread;
    // returns once the device thread no longer uses the previous mixer.
    virtual void Attach(VoiceMixer* mixer) = 0;
    // Once per frame on the main thread with the frame's unscaled seconds. A
    // device with its own thread has nothing to do here.
    virtual void Advance(double /*seconds*/) {}
};

// Renders the mixer into a buffer as frames pass: play positions advance
// with the frame time exactly as on a device. With `capture` on, every
// rendered stereo frame is kept in Captured() (tests assert on the samples).
class HeadlessAudioDevice : public AudioDevice {
public:
    static constexpr int BlockFrames = 512;

    explicit HeadlessAudioDevice(int sampleRate = 48000) : _rate(sampleRate) {}
    int SampleRate() const override { return _rate; }
    void Attach(VoiceMixer* mixer) override { _mixer = mixer; }
    void Advance(double seconds) override;
    // Renders exactly `frames` frames now, in blocks of BlockFrames; without
    // `capture` the mixer only advances its voices (no samples are mixed),
    // all the frames in one step.
    void Render(std::size_t frames);

    bool capture = false;
    // Interleaved stereo: left of frame i at [2i], right at [2i + 1].
    const std::vector<float>& Captured() const { return _captured; }
    void ClearCaptured() { _captured.clear(); }
    std::size_t FramesRendered() const { return _rendered; }

private:
    int _rate;
    VoiceMixer* _mixer = nullptr;
    double _owed = 0;  // frames of time not yet rendered
    std::size_t _rendered = 0;
    float _block[2 * BlockFrames] = {};
    std::vector<float> _captured;
};

}  // namespace Engine
