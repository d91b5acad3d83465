#pragma once
// VoiceMixer: the software mixer the audio device pulls from.
//
// Guarantees:
// - Render() runs on the device's thread (or the main thread for the
//   headless device) and never allocates, locks or waits.
// - Commands from the main thread reach Render() through a lock-free ring
//   and are applied at the start of the next block, in the order sent.
// - A voice that ends (its clip ran out, or a stop's fade reached silence)
//   is reported back through a second ring; until the main thread has seen
//   that report it keeps the voice's samples alive, so the mixer never reads
//   freed memory.
// - Gains never jump: a voice's gain (volume x group gain) ramps linearly
//   across each block, and a stop fades the voice out over FadeSeconds.
//
// Algorithm per block: drain commands; for each active voice, skip its
// remaining start delay, then read its clip at a fractional position that
// advances by pitch x clip rate / device rate per output frame (linear
// interpolation between neighbouring frames, looping clips wrap), scale by
// the ramped gain and add it into the stereo output (mono clips go to both
// sides). Then a peak limiter with instant attack and a smooth release
// holds the sum under Ceiling, so loud mixes bend instead of clipping.
//
// Data: a fixed array of voices indexed by slot; the main thread chooses the
// slots (AudioSystem) and tags each start with a generation, so a late
// command for an older voice in the same slot is ignored.

#include <array>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SpscQueue.h"

namespace Engine {

struct VoiceCommand {
    enum class Kind : std::uint8_t { Start, Stop, SetVolume, SetPitch, SetGroupGain };
    Kind kind = Kind::Start;
    bool loop = false;
    std::uint16_t slot = 0;   // voice slot, or group slot for SetGroupGain
    std::uint32_t generation = 0;
    const AudioClipData* clip = nullptr;
    float volume = 1.0f;      // also the group gain of SetGroupGain
    float pitch = 1.0f;
    std::uint16_t group = 0;
    std::int64_t delayFrames = 0;
};

struct VoiceEnded {
    std::uint16_t slot = 0;
    std::uint32_t generation = 0;
};

class VoiceMixer {
public:
    static constexpr int MaxVoices = 256;
    static constexpr int MaxGroups = 64;
    static constexpr float FadeSeconds = 0.005f;
    static constexpr float Ceiling = 0.98f;

    explicit VoiceMixer(int sampleRate);
    int SampleRate() const { return _rate; }

    // Main thread. False when the ring is full (the caller keeps the command
    // and sends it again later).
    bool Send(const VoiceCommand& command) { return _commands.Push(command); }
    // Main thread: the next voice that ended, if any.
    bool PollEnded(VoiceEnded& ended) { return _ended.Pop(ended); }

    // Device thread: writes `frames` interleaved stereo frames into `out`.
    void Render(float* out, int frames);
    // As Render, for a device nobody listens to: voices advance, start, stop
    // and end on the same frames, but no sample is read or mixed.
    void Advance(int frames);

private:
    struct Voice {
        const AudioClipData* clip = nullptr;
        std::uint32_t generation = 0;
        bool active = false;
        bool loop = false;
        bool stopping = false;
        bool endPending = false;  // ended, report not yet accepted by the ring
        double position = 0;      // in clip frames
        float volume = 1.0f;
        float pitch = 1.0f;
        float gain = 0.0f;        // the gain reached at the end of the last block
        float fade = 1.0f;        // 1 while playing, falls to 0 while stopping
        std::uint16_t group = 0;
        std::int64_t delay = 0;   // output frames before the first sample
    };

    void Apply(const VoiceCommand& c);
    void MixVoice(Voice& v, float* out, int frames, int slot);  // out null: advance only
    void End(Voice& v, int slot);
    void RetryEndReports();  // ends the ring had no room for, oldest slot first
    void Limit(float* out, int frames);

    int _rate;
    float _fadeStep;
    float _release;
    float _envelope = 0.0f;
    std::array<Voice, MaxVoices> _voices{};
    int _slots = 0;  // slots below this were ever started: the only ones a block visits
    int _pendingEnds = 0;  // voices whose end report waits for room in the ring
    std::array<float, MaxGroups> _groupGain{};
    SpscQueue<VoiceCommand, 4096> _commands;
    SpscQueue<VoiceEnded, 1024> _ended;
};

}  // namespace Engine
