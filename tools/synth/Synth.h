#pragma once
// The game's sound synthesiser: every sound of content/audio/ is made here
// from oscillators, noise and envelopes, so the sounds are the project's own
// and the same code always makes the same files.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Synth {

constexpr int Rate = 22050;

// One mono sound in [-1, 1].
struct Sound {
    std::vector<float> samples;
    bool loops = false;  // notes that run past the end wrap around to the start
};

// Every sound of the game, by file name without extension.
std::map<std::string, Sound> GameSounds();

// 16-bit PCM mono WAV bytes of a sound.
std::string WavBytes(const Sound& sound);

}  // namespace Synth
