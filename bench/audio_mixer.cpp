// The software mixer's cost: one second of 48 kHz stereo output, mixed from
// N looping voices at pitches other than 1 (so every voice resamples), in the
// device's blocks of 1024 frames. Goal: under 2 ms per second of audio for 8.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace {

std::shared_ptr<Engine::AudioClipData> Clip(int channels, int rate) {
    auto clip = std::make_shared<Engine::AudioClipData>();
    clip->channels = channels;
    clip->sampleRate = rate;
    clip->samples.resize(std::size_t(2 * rate * channels));
    for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = 0.2f * std::sin(0.01f * float(i));
    return clip;
}

void MixOneSecond(benchmark::State& state) {
    const int voices = int(state.range(0));
    const auto mono = Clip(1, 22050), stereo = Clip(2, 44100);
    auto mixer = std::make_unique<Engine::VoiceMixer>(48000);
    for (int v = 0; v < voices; ++v) {
        Engine::VoiceCommand c;
        c.slot = std::uint16_t(v);
        c.generation = 1;
        c.clip = v % 2 ? stereo.get() : mono.get();
        c.loop = true;
        c.volume = 0.5f;
        c.pitch = 0.8f + 0.05f * float(v % 9);
        mixer->Send(c);
    }
    std::vector<float> block(2 * 1024);
    for (auto _ : state) {
        for (int done = 0; done < 48000; done += 1024) mixer->Render(block.data(), std::min(1024, 48000 - done));
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["voices"] = voices;
}

}  // namespace

BENCHMARK(MixOneSecond)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
