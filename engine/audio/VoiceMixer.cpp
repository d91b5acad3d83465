/*
 * Turns queued voice commands into stereo blocks. Render and Advance take the same path: retry the
 * end reports the ring refused, drain the commands through Apply, then run MixVoice on each active
 * slot; only Render adds up samples and limits the sum. MixVoice works out the step and ramps for
 * the block and leaves the frames to MixSpan or, without an output, to SkipSpan, so the two must
 * end a voice on the same frame. A finished voice goes through End, whose report lets the main
 * thread release the clip.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Time constant of the limiter's recovery: after 0.05 s, 2400 frames at 48000 Hz, about 37% of the
// envelope's excess over the signal is left.
constexpr float kReleaseSeconds = 0.05f;

// Adds one voice's frames [start, frames) into `out`; returns false once the
// voice has ended (its clip ran out, or its fade reached silence).
template <int Channels>
bool MixSpan(const float* s, std::int64_t n, bool loop, double& position, double step, float& gain, float gainStep,
             float& fade, float fadeStep, float* out, int start, int frames) {
    double pos = position;
    float g = gain, f = fade;
    bool alive = true;
    for (int i = start; i < frames; ++i) {
        auto k = std::int64_t(pos);
        if (k >= n) {
            if (!loop) {
                alive = false;
                break;
            }
            pos = std::fmod(pos, double(n));
            k = std::int64_t(pos);
        }
        const float t = float(pos - double(k));
        std::int64_t k1 = k + 1;
        // The last frame blends toward frame 0 in a loop and toward itself otherwise, so no read
        // passes the end.
        if (k1 >= n) k1 = loop ? 0 : n - 1;
        // Stepped before use, so the block's last frame lands on the target: from 0 to 1 over 4
        // frames gives 0.25, 0.5, 0.75, 1.
        g += gainStep;
        if (fadeStep > 0) {
            f -= fadeStep;
            if (f <= 0) {
                f = 0;
                alive = false;
                break;
            }
        }
        const float amp = g * f;
        if constexpr (Channels == 1) {
            const float a = s[k], b = s[k1];
            const float x = (a + (b - a) * t) * amp;
            out[2 * i] += x;
            out[2 * i + 1] += x;
        } else {
            const float* a = s + 2 * k;
            const float* b = s + 2 * k1;
            out[2 * i] += (a[0] + (b[0] - a[0]) * t) * amp;
            out[2 * i + 1] += (a[1] + (b[1] - a[1]) * t) * amp;
        }
        pos += step;
    }
    position = pos;
    gain = g;
    fade = f;
    return alive;
}

// Advances one voice over `count` frames as MixSpan would, without reading or
// writing samples (closed form: the same frame ends the clip or the fade).
bool SkipSpan(std::int64_t n, bool loop, double& position, double step, float& fade, float fadeStep, int count) {
    // MixSpan's frame j (from 0) is past the clip's end when position + j * step >= n,
    // and silent when fade - (j + 1) * fadeStep <= 0; the clip's end is tested first.
    const double clipEnd = loop ? double(count) : std::max(0.0, std::ceil((double(n) - position) / step));
    // Fade 1 with step 0.25 gives 3: frames 0 to 2 sound at 0.75, 0.5 and 0.25, and frame 3 is
    // silent.
    const double fadeEnd = fadeStep > 0 ? std::max(0.0, std::ceil(double(fade) / double(fadeStep)) - 1.0) : double(count);
    // An end exactly at count is not reached yet: with 10 clip frames, position 4, step 2 and
    // count 3, the voice lives on at position 10 and ends on the next block's first frame, as in
    // MixSpan.
    if (clipEnd < double(count) && clipEnd <= fadeEnd) return false;
    if (fadeEnd < double(count)) {
        fade = 0;
        return false;
    }
    position += step * double(count);
    if (loop && position >= double(n)) position = std::fmod(position, double(n));
    fade -= fadeStep * float(count);
    return true;
}

}  // namespace

VoiceMixer::VoiceMixer(int sampleRate)
    : _rate(sampleRate > 0 ? sampleRate : 48000),
      _fadeStep(1.0f / (FadeSeconds * float(_rate))),
      _release(std::exp(-1.0f / (kReleaseSeconds * float(_rate)))) {
    _groupGain.fill(1.0f);
}

void VoiceMixer::Apply(const VoiceCommand& c) {
    if (c.kind == VoiceCommand::Kind::SetGroupGain) {
        if (c.slot < MaxGroups) _groupGain[c.slot] = c.volume;
        return;
    }
    if (c.slot >= MaxVoices) return;
    Voice& v = _voices[c.slot];
    if (c.kind == VoiceCommand::Kind::Start) {
        _slots = std::max(_slots, int(c.slot) + 1);
        if (v.endPending) --_pendingEnds;  // its report is dropped with it
        v = Voice{};
        v.clip = c.clip;
        v.generation = c.generation;
        v.active = c.clip != nullptr;
        v.loop = c.loop;
        v.volume = c.volume;
        v.pitch = c.pitch;
        v.group = c.group < MaxGroups ? c.group : 0;
        v.delay = c.delayFrames;
        v.gain = v.volume * _groupGain[v.group];
        if (!v.active) End(v, c.slot);
        return;
    }
    if (!v.active || v.generation != c.generation) return;
    switch (c.kind) {
        case VoiceCommand::Kind::Stop:
            // Not heard yet: nothing to fade.
            if (v.delay > 0) End(v, c.slot);
            else v.stopping = true;
            break;
        case VoiceCommand::Kind::SetVolume: v.volume = c.volume; break;
        case VoiceCommand::Kind::SetPitch: v.pitch = c.pitch; break;
        default: break;
    }
}

// Reading must stop before the report goes out, because the main thread may free the samples once
// it sees it. A full ring leaves endPending set, and RetryEndReports tries again at a later block.
void VoiceMixer::End(Voice& v, int slot) {
    v.active = false;
    v.endPending = !_ended.Push({std::uint16_t(slot), v.generation});
    if (v.endPending) ++_pendingEnds;
}

void VoiceMixer::RetryEndReports() {
    for (int i = 0; i < _slots && _pendingEnds > 0; ++i) {
        Voice& v = _voices[i];
        if (!v.endPending) continue;
        v.endPending = !_ended.Push({std::uint16_t(i), v.generation});
        if (!v.endPending) --_pendingEnds;
    }
}

void VoiceMixer::Render(float* out, int frames) {
    RetryEndReports();
    VoiceCommand c;
    while (_commands.Pop(c)) Apply(c);
    std::fill(out, out + 2 * std::size_t(std::max(frames, 0)), 0.0f);
    if (frames <= 0) return;
    for (int i = 0; i < _slots; ++i)
        if (_voices[i].active) MixVoice(_voices[i], out, frames, i);
    Limit(out, frames);
}

void VoiceMixer::Advance(int frames) {
    RetryEndReports();
    VoiceCommand c;
    while (_commands.Pop(c)) Apply(c);
    if (frames <= 0) return;
    for (int i = 0; i < _slots; ++i)
        if (_voices[i].active) MixVoice(_voices[i], nullptr, frames, i);
}

void VoiceMixer::MixVoice(Voice& v, float* out, int frames, int slot) {
    int start = 0;
    if (v.delay > 0) {
        // A delay of 700 with blocks of 512 leaves 188 after the first block, and the second block
        // starts the clip at its frame 188.
        if (v.delay >= frames) {
            v.delay -= frames;
            return;
        }
        start = int(v.delay);
        v.delay = 0;
    }
    const AudioClipData& clip = *v.clip;
    const std::int64_t n = clip.Frames();
    if (n <= 0 || clip.sampleRate <= 0) return End(v, slot);
    // Pitch 2 with a 44100 Hz clip on a 48000 Hz device steps 1.8375 clip frames per output frame.
    // The floor keeps a zero or negative pitch moving forward, so the voice can still reach its
    // end.
    const double step = double(std::max(v.pitch, 0.001f)) * clip.sampleRate / _rate;
    const float target = v.volume * _groupGain[v.group];
    const float gainStep = (target - v.gain) / float(frames - start);
    const float fadeStep = v.stopping ? _fadeStep : 0.0f;
    const bool alive = !out ? SkipSpan(n, v.loop, v.position, step, v.fade, fadeStep, frames - start)
                       : clip.channels == 2
                           ? MixSpan<2>(clip.samples.data(), n, v.loop, v.position, step, v.gain, gainStep, v.fade,
                                        fadeStep, out, start, frames)
                           : MixSpan<1>(clip.samples.data(), n, v.loop, v.position, step, v.gain, gainStep, v.fade,
                                        fadeStep, out, start, frames);
    if (!alive) return End(v, slot);
    // Drops the ramp's rounding, and sets the gain after SkipSpan, which does not touch it.
    v.gain = target;
}

// The envelope does not fall below the current peak, so the scaled sample stays within Ceiling: a
// peak of 1.96 gives g = 0.5 and comes out at 0.98. Both sides share g, which keeps the stereo
// balance, and the envelope carries over to the next block.
void VoiceMixer::Limit(float* out, int frames) {
    float env = _envelope;
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        env = peak > env ? peak : env * _release + peak * (1.0f - _release);
        if (env > Ceiling) {
            const float g = Ceiling / env;
            l *= g;
            r *= g;
        }
    }
    _envelope = env;
}

}  // namespace Engine
