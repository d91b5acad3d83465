#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Synth {

namespace {

constexpr double Pi = 3.14159265358979323846;

// A small deterministic noise source (no library generator: the same bytes on
// every machine and standard library).
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Renders a voice of `seconds` into `out` at `start`, wrapping if the sound loops.
void Mix(Sound& out, double start, double seconds, const std::function<float(double t)>& voice) {
    const auto first = std::int64_t(std::llround(start * Rate));
    const auto count = std::int64_t(std::llround(seconds * Rate));
    const auto n = std::int64_t(out.samples.size());
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t at = first + i;
        if (at >= n) {
            if (!out.loops) break;
            at %= n;
        }
        out.samples[std::size_t(at)] += voice(double(i) / Rate);
    }
}

float Triangle(double phase) {
    const double p = phase - std::floor(phase);
    return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}

// A soft square: a few odd harmonics, no harsh aliasing at a low rate.
float SoftSquare(double phase) {
    const double w = 2 * Pi * phase;
    return float((std::sin(w) + std::sin(3 * w) / 3 + std::sin(5 * w) / 5) * 0.9);
}

float Pluck(double t, double attack, double decay) {
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / decay));
}

// Fades the last few milliseconds so a one-shot ends on silence.
void FadeTail(Sound& s, double seconds) {
    const auto n = std::size_t(seconds * Rate);
    for (std::size_t i = 0; i < n && i < s.samples.size(); ++i)
        s.samples[s.samples.size() - 1 - i] *= float(i) / float(n);
}

void Normalise(Sound& s, float peak) {
    float m = 0;
    for (float x : s.samples) m = std::max(m, std::fabs(x));
    if (m > 0)
        for (float& x : s.samples) x *= peak / m;
}

Sound Music() {
    // A minor, 120 beats a minute, four bars of Am F C G; 8 seconds that loop.
    const double beat = 0.5, sixteenth = beat / 4;
    Sound s;
    s.loops = true;
    s.samples.assign(std::size_t(16 * beat * Rate), 0.0f);
    const int roots[4] = {45, 41, 48, 43};  // A2 F2 C3 G2
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    Noise noise(11);
    for (int bar = 0; bar < 4; ++bar) {
        const double t0 = bar * 4 * beat;
        // Bass: eighths on the root, the octave on the off-beats.
        for (int e = 0; e < 8; ++e) {
            const double f = Midi(roots[bar] + (e % 2 ? 12 : 0));
            Mix(s, t0 + e * 2 * sixteenth, 0.3, [f](double t) {
                return 0.30f * Triangle(f * t) * Pluck(t, 0.005, 0.09);
            });
        }
        // Arpeggio: sixteenths up and down the chord, an octave higher on beats 3 and 4.
        const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int k = 0; k < 16; ++k) {
            const int note = chords[bar][order[k % 8]] + 12 + (k >= 8 ? 12 : 0);
            const double f = Midi(note);
            Mix(s, t0 + k * sixteenth, 0.2, [f](double t) {
                return 0.11f * SoftSquare(f * t) * Pluck(t, 0.004, 0.05);
            });
        }
        // Pad: the chord held softly under the bar.
        for (int n : chords[bar]) {
            const double f = Midi(n);
            Mix(s, t0, 4 * beat, [f, beat](double t) {
                const double env = std::min(1.0, t / 0.3) * std::min(1.0, (4 * beat - t) / 0.3);
                return float(0.045 * env * (std::sin(2 * Pi * f * t) + 0.3 * std::sin(2 * Pi * 2.003 * f * t)));
            });
        }
        for (int b = 0; b < 4; ++b) {
            const double tb = t0 + b * beat;
            if (b % 2 == 0) {  // kick: a sine falling from 110 to 45 Hz
                Mix(s, tb, 0.22, [](double t) {
                    const double phase = 45 * t + (110 - 45) * 0.03 * (1 - std::exp(-t / 0.03));
                    return float(0.55 * std::sin(2 * Pi * phase) * std::exp(-t / 0.08));
                });
            } else {  // snare: noise and a low tone
                std::vector<float> burst(std::size_t(0.16 * Rate));
                for (float& x : burst) x = noise.Next();
                Mix(s, tb, 0.16, [burst](double t) {
                    const auto i = std::min(burst.size() - 1, std::size_t(t * Rate));
                    return float((0.22 * burst[i] + 0.2 * std::sin(2 * Pi * 185 * t)) * std::exp(-t / 0.045));
                });
            }
            for (int h = 0; h < 2; ++h) {  // hi-hats on the eighths: noise minus its smoothed self
                std::vector<float> hat(std::size_t(0.05 * Rate));
                float low = 0;
                for (float& x : hat) {
                    const float w = noise.Next();
                    low += 0.35f * (w - low);
                    x = w - low;
                }
                Mix(s, tb + h * beat / 2, 0.05, [hat, h](double t) {
                    const auto i = std::min(hat.size() - 1, std::size_t(t * Rate));
                    return float((h ? 0.09 : 0.06) * hat[i] * std::exp(-t / 0.012));
                });
            }
        }
    }
    Normalise(s, 0.7f);
    return s;
}

Sound Slice(int variant) {
    // A swishing cut: noise through a resonant filter sweeping down, and a
    // short metallic ring of inharmonic partials.
    const double length = 0.26 + 0.03 * variant;
    Sound s;
    s.samples.assign(std::size_t(length * Rate), 0.0f);
    Noise noise(100 + std::uint32_t(variant));
    const double top = 5200 - 700 * variant, bottom = 900 + 150 * variant;
    double low = 0, band = 0;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = double(i) / Rate;
        const double cutoff = bottom + (top - bottom) * std::exp(-t / 0.07);
        const double f = 2 * std::sin(Pi * cutoff / Rate), q = 0.25;
        const double in = noise.Next();
        low += f * band;
        const double high = in - low - q * band;
        band += f * high;
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.06);
        s.samples[i] = float(0.8 * band * env);
    }
    const double ring[3] = {1870.0 + 140 * variant, 2930.0 - 90 * variant, 4410.0 + 60 * variant};
    for (int k = 0; k < 3; ++k) {
        const double f = ring[k];
        Mix(s, 0.01, length - 0.01, [f, k](double t) {
            return float(0.12 / (k + 1) * std::sin(2 * Pi * f * t) * std::exp(-t / 0.05));
        });
    }
    FadeTail(s, 0.01);
    Normalise(s, 0.8f);
    return s;
}

Sound Click() {
    Sound s;
    s.samples.assign(std::size_t(0.06 * Rate), 0.0f);
    Noise noise(5);
    Mix(s, 0, 0.06, [&noise](double t) {
        const double tone = std::sin(2 * Pi * 1400 * t) * std::exp(-t / 0.012);
        const double tick = noise.Next() * std::exp(-t / 0.0015);
        return float(0.7 * tone + 0.3 * tick);
    });
    FadeTail(s, 0.005);
    Normalise(s, 0.6f);
    return s;
}

// A bell-like note: a sine and two inharmonic partials that die faster.
float Bell(double f, double t, double decay) {
    return float((std::sin(2 * Pi * f * t) + 0.35 * std::sin(2 * Pi * 2.76 * f * t) * std::exp(-t / (decay * 0.4)) +
                  0.2 * std::sin(2 * Pi * 5.4 * f * t) * std::exp(-t / (decay * 0.2))) *
                 std::min(1.0, t / 0.003) * std::exp(-t / decay));
}

Sound Victory() {
    // Up the C major chord, then the chord rings together.
    Sound s;
    s.samples.assign(std::size_t(1.6 * Rate), 0.0f);
    const int notes[4] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) {
        const double f = Midi(notes[k]);
        Mix(s, 0.11 * k, 1.6 - 0.11 * k, [f, k](double t) { return (k == 3 ? 0.34f : 0.26f) * Bell(f, t, k == 3 ? 0.45 : 0.2); });
    }
    for (int n : {60, 64, 67}) {
        const double f = Midi(n);
        Mix(s, 0.33, 1.27, [f](double t) {
            return float(0.1 * Triangle(f * t) * std::min(1.0, t / 0.02) * std::exp(-t / 0.4));
        });
    }
    FadeTail(s, 0.05);
    Normalise(s, 0.8f);
    return s;
}

Sound Defeat() {
    // Down by semitones, slowing, each note sagging in pitch; a low thud ends it.
    Sound s;
    s.samples.assign(std::size_t(1.7 * Rate), 0.0f);
    const int notes[4] = {67, 66, 65, 64};
    const double starts[4] = {0.0, 0.22, 0.46, 0.74};
    for (int k = 0; k < 4; ++k) {
        const double f = Midi(notes[k]), len = k == 3 ? 0.9 : 0.26;
        Mix(s, starts[k], len, [f, len](double t) {
            const double sag = 1 - 0.03 * t / len;
            const double phase = f * sag * t;
            return float(0.3 * (0.6 * Triangle(phase) + 0.4 * SoftSquare(phase)) * std::min(1.0, t / 0.01) *
                         std::exp(-t / (len * 0.6)));
        });
    }
    Mix(s, 0.74, 0.5, [](double t) {
        const double phase = 40 * t + 50 * 0.04 * (1 - std::exp(-t / 0.04));
        return float(0.5 * std::sin(2 * Pi * phase) * std::exp(-t / 0.12));
    });
    FadeTail(s, 0.05);
    Normalise(s, 0.8f);
    return s;
}

void Put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

}  // namespace

std::map<std::string, Sound> GameSounds() {
    return {{"Music", Music()}, {"Slice1", Slice(0)}, {"Slice2", Slice(1)},  {"Slice3", Slice(2)},
            {"Click", Click()}, {"Victory", Victory()}, {"Defeat", Defeat()}};
}

std::string WavBytes(const Sound& sound) {
    const auto dataBytes = std::uint32_t(sound.samples.size() * 2);
    std::string out = "RIFF";
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, Rate, 4);
    Put(out, Rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (float x : sound.samples) {
        const auto v = std::int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        Put(out, std::uint16_t(v), 2);
    }
    return out;
}

}  // namespace Synth
