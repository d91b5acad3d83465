/*
 * Checks sound through SDL in two ways: its WAV decoding against the engine's own, and playback on
 * the dummy driver. The playback tests drive the runtime with Step instead of Shoot and sleep in
 * between, because the device consumes the mix on its own thread in real time while the main
 * thread only sees the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "tests/engine/backend/sdl/Offscreen.h"

#include <SDL.h>

namespace {

using namespace Engine;

// Builds a 16-bit PCM WAV file in memory, with the samples of the channels interleaved. The size
// after RIFF leaves out the first eight bytes: six samples give 36 + 12 = 48.
std::string Wav16(int channels, int rate, const std::vector<std::int16_t>& samples) {
    auto put = [](std::string& s, std::uint32_t v, int n) {
        // Writes the low n bytes, lowest first, whatever the host's byte order: 22050 in four
        // bytes becomes 22 56 00 00 in hex.
        for (int i = 0; i < n; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    };
    std::string s = "RIFF";
    put(s, std::uint32_t(36 + 2 * samples.size()), 4);
    s += "WAVEfmt ";
    put(s, 16, 4);
    put(s, 1, 2);
    put(s, std::uint32_t(channels), 2);
    put(s, std::uint32_t(rate), 4);
    put(s, std::uint32_t(rate * channels * 2), 4);
    put(s, std::uint32_t(channels * 2), 2);
    put(s, 16, 2);
    s += "data";
    put(s, std::uint32_t(2 * samples.size()), 4);
    // The cast keeps the two's complement bits, so -100 is stored as 0xFF9C.
    for (auto v : samples) put(s, std::uint16_t(v), 2);
    return s;
}

TEST(SdlAudioDevice, SdlReadsWavFilesAsTheEngineDoes) {
    const std::string bytes = Wav16(2, 22050, {0, 16384, -32768, 8192, 100, -100});
    AudioClipData ours, sdl;
    std::string why;
    ASSERT_TRUE(AudioDecoders::DecodeWav(bytes, ours, why)) << why;
    ASSERT_TRUE(SdlDecodeWav(bytes, sdl, why)) << why;
    EXPECT_EQ(sdl.channels, 2);
    EXPECT_EQ(sdl.sampleRate, 22050);
    EXPECT_EQ(sdl.samples, ours.samples);
    AudioClipData untouched;
    EXPECT_FALSE(SdlDecodeWav("RIFF\x04\0\0\0WAVE", untouched, why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(untouched.samples.empty());
}

TEST(SdlAudioDevice, TheDummyDriverPlaysTheMixOnItsOwnThread) {
    Testing::OffscreenRender r;
    ASSERT_TRUE(r.Backend().AudioOpen()) << "SDL_AUDIODRIVER=dummy opens a device";
    AudioSystem& audio = AudioSystem::Current();
    EXPECT_EQ(audio.Headless(), nullptr);
    EXPECT_GT(audio.SampleRate(), 0);
    auto& source = r.GetRuntime().CreateScene("Sound").CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(&AudioClip::Create("Blip", std::vector<float>(2400, 0.25f), 1, 48000));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // 50 ms of sound: the device's thread must consume it and report its end.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline turns a device that never finishes into a failed check instead of a hang.
    while (source.IsPlaying() && std::chrono::steady_clock::now() < until) {
        r.GetRuntime().Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.VoicesInUse(), 0);
}

TEST(SdlAudioDevice, TheSoundPausesWhileTheApplicationIsInTheBackground) {
    Testing::OffscreenRender r;
    auto* device = dynamic_cast<SdlAudioDevice*>(r.Backend().AudioOutput());
    ASSERT_NE(device, nullptr);
    auto& source = r.GetRuntime().CreateScene("Sound").CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(&AudioClip::Create("Blip", std::vector<float>(2400, 0.25f), 1, 48000));
    SDL_Event e{};
    e.type = SDL_APP_DIDENTERBACKGROUND;
    SDL_PushEvent(&e);
    // SDL_PushEvent only queues the event; a step has to handle it before the device pauses.
    r.GetRuntime().Step();
    EXPECT_TRUE(device->Paused());
    source.Play();
    // At least 40 * 5 = 200 ms pass, four times the clip's 50 ms, so a running device would have
    // finished it.
    for (int i = 0; i < 40; ++i) {
        r.GetRuntime().Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(source.IsPlaying()) << "the voice waits while the device is paused";
    e.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    r.GetRuntime().Step();
    EXPECT_FALSE(device->Paused());
}

}  // namespace
