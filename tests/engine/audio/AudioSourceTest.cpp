/*
 * Plays constant-valued clips through a headless device and reads levels and durations straight
 * from the captured samples. A test builds an AudioWorld, sets up a source, starts it and steps
 * the world; one step renders 800 frames at 48 kHz, so step counts translate into frame positions.
 * Sound reaches the capture only by stepping, so changes to a source or mixer must be followed by
 * a step before the output is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/World.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;

// A world whose headless audio device keeps every rendered frame.
struct AudioWorld {
    // Must stay declared before the device: members are built in this order, and the constructor
    // looks the device up in the current audio system.
    Engine::Testing::World world;
    Engine::HeadlessAudioDevice& device;
    AudioWorld() : device(*Engine::AudioSystem::Current().Headless()) { device.capture = true; }

    AudioSource& Source(const std::string& name = "Speaker") {
        auto& s = world.CreateObject(name).AddComponent<AudioSource>();
        s.playOnAwake = false;
        return s;
    }
    // The left channel of everything rendered so far.
    std::vector<float> Left() const {
        std::vector<float> out;
        const auto& c = device.Captured();
        // The capture interleaves left and right, so frame n has its left sample at index 2n.
        for (std::size_t i = 0; i < c.size(); i += 2) out.push_back(c[i]);
        return out;
    }
    std::size_t Audible(float threshold = 1e-4f) const {
        const auto l = Left();
        return std::size_t(std::count_if(l.begin(), l.end(), [&](float x) { return std::fabs(x) > threshold; }));
    }
};

// A clip of one constant value: its level in the output is easy to read.
AudioClip& Constant(const std::string& name, float value, int frames, int rate = 48000) {
    return AudioClip::Create(name, std::vector<float>(std::size_t(frames), value), 1, rate);
}

TEST(AudioSource, PlaysItsClipAtItsVolumeUntilTheClipEnds) {
    AudioWorld a;
    AudioSource& s = a.Source();
    s.SetClip(&Constant("Beep", 0.5f, 2400));
    s.SetVolume(0.8f);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    a.world.Step();
    EXPECT_NEAR(a.Left()[10], 0.4f, 1e-6f);
    EXPECT_EQ(a.device.Captured()[21], a.device.Captured()[20]) << "a mono clip plays on both sides";
    EXPECT_TRUE(s.IsPlaying());
    // Four steps make 3200 frames, enough to run past the clip's 2400 and have the voice handed
    // back.
    a.world.Step(3);
    EXPECT_EQ(a.Audible(), 2400u);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Engine::AudioSystem::Current().VoicesInUse(), 0);
}

TEST(AudioSource, PitchAndTheClipsRateSetHowLongItPlays) {
    struct Case {
        int rate;
        float pitch;
        std::size_t frames;
    };
    // Expected frames are 2400 x 48000 / rate / pitch: at 44100 Hz that is 2612.2, hence the
    // tolerance of one frame. Twelve steps render 9600 frames, twice the longest case.
    for (const Case c : {Case{48000, 1.0f, 2400}, Case{48000, 2.0f, 1200}, Case{24000, 1.0f, 4800},
                         Case{96000, 0.5f, 2400}, Case{44100, 1.0f, 2612}}) {
        AudioWorld a;
        AudioSource& s = a.Source();
        s.SetClip(&Constant("Clip", 0.5f, 2400, c.rate));
        s.SetPitch(c.pitch);
        s.Play();
        a.world.Step(12);
        EXPECT_NEAR(double(a.Audible()), double(c.frames), 1.0) << c.rate << " Hz at pitch " << c.pitch;
        EXPECT_FALSE(s.IsPlaying());
    }
}

TEST(AudioSource, GroupGainsChangeTheLevelByTheirDecibels) {
    AudioWorld a;
    auto& mixer = dynamic_cast<Engine::AudioMixer&>(a.world.LoadAssetJson(R"({"type": "AudioMixer", "name": "Mix",
        "fields": {"Groups": [{"Name": "Master", "VolumeParameter": "MasterVolume"},
                              {"Name": "SFX", "Parent": "Master", "VolumeParameter": "SFXVolume"}]}})"));
    AudioSource& s = a.Source();
    s.SetClip(&Constant("Hum", 0.5f, 4800));
    // The four measurements below take 6400 frames, more than the clip's 4800, so without looping
    // the later ones would read silence.
    s.SetLoop(true);
    s.SetOutputAudioMixerGroup(mixer.FindGroup("SFX"));
    s.Play();
    auto level = [&] {
        a.device.ClearCaptured();
        a.world.Step(2);  // the first block ramps to the new gain
        return a.Left().back();
    };
    EXPECT_NEAR(level(), 0.5f, 1e-6f);
    // -6.0206 dB halves the amplitude. Adding -20 dB on the parent then sums to -26.0206 dB, as
    // gains multiply down the tree.
    mixer.SetFloat("SFXVolume", -6.0206f);
    EXPECT_NEAR(20 * std::log10(level() / 0.5f), -6.0206f, 1e-3f);
    mixer.SetFloat("MasterVolume", -20.0f);
    EXPECT_NEAR(20 * std::log10(level() / 0.5f), -26.0206f, 1e-3f);
    mixer.SetFloat("MasterVolume", -80.0f);
    EXPECT_EQ(level(), 0.0f);
}

TEST(AudioSource, StoppingFadesOutWithoutAClick) {
    struct Case {
        const char* how;
        std::function<void(AudioWorld&, AudioSource&)> stop;
    };
    const Case cases[] = {
        {"Stop", [](AudioWorld&, AudioSource& s) { s.Stop(); }},
        {"disable", [](AudioWorld&, AudioSource& s) { s.SetEnabled(false); }},
        {"destroy the object", [](AudioWorld&, AudioSource& s) { Engine::Destroy(s.GetSceneObject()); }},
        {"load another scene",
         [](AudioWorld& a, AudioSource&) { a.world.LoadSceneJson(R"({"name": "Next", "objects": []})"); }},
    };
    for (const Case& c : cases) {
        AudioWorld a;
        AudioSource& s = a.Source();
        s.SetClip(&Constant("Hum", 0.5f, 4800));
        s.SetLoop(true);
        s.Play();
        a.world.Step(2);
        // The source may be gone after this, so the checks below read only the captured samples
        // and the audio system.
        c.stop(a, s);
        a.world.Step(3);
        const auto l = a.Left();
        float jump = 0;
        // Starting at 1 leaves out the clip's own abrupt start. A fade from 0.5 over 240 frames
        // moves about 0.002 per frame, well under the 0.01 allowed.
        for (std::size_t i = 1; i < l.size(); ++i) jump = std::max(jump, std::fabs(l[i] - l[i - 1]));
        // The search begins at frame 1600, where the stop was requested after two steps. If no
        // fade or no silence is found, the index becomes the capture's length, 4000, and the check
        // against 1600 + 2400 fails.
        const auto fading = std::find_if(l.begin() + 1600, l.end(), [](float x) { return x < 0.499f; }) - l.begin();
        const auto firstSilent = std::find(l.begin() + fading, l.end(), 0.0f) - l.begin();
        EXPECT_LT(jump, 0.01f) << c.how;
        EXPECT_NEAR(double(firstSilent - fading), 48000 * 0.005, 2) << c.how << ": the fade lasts 5 ms";
        EXPECT_LT(firstSilent, 1600 + 2400) << c.how;
        EXPECT_TRUE(std::all_of(l.begin() + firstSilent, l.end(), [](float x) { return x == 0.0f; })) << c.how;
        EXPECT_EQ(Engine::AudioSystem::Current().VoicesInUse(), 0) << c.how;
    }
}

TEST(AudioSource, LoudMixesAreLimitedAndQuietOnesPassUntouched) {
    AudioWorld a;
    AudioClip& loud = Constant("Loud", 0.9f, 9600);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 8; ++i) {
        AudioSource& s = a.Source("S" + std::to_string(i));
        s.SetClip(&loud);
        s.Play();
    }
    // Eight voices at 0.9 would sum to 7.2. The peak must stay under the ceiling yet above a
    // single voice's level, so limiting may not simply mute the mix.
    a.world.Step(6);
    const auto l = a.Left();
    const float peak = *std::max_element(l.begin(), l.end());
    EXPECT_LE(peak, Engine::VoiceMixer::Ceiling + 1e-6f);
    EXPECT_GT(peak, 0.9f);

    AudioWorld quiet;
    AudioSource& s = quiet.Source();
    s.SetClip(&Constant("Soft", 0.5f, 2400));
    s.Play();
    quiet.world.Step(4);
    const auto q = quiet.Left();
    // Compared exactly, since a mix below the ceiling must come through without any scaling.
    EXPECT_EQ(*std::max_element(q.begin(), q.end()), 0.5f);
}

TEST(AudioSource, PlayDelayedWaitsAndCountsAsPlayingMeanwhile) {
    AudioWorld a;
    AudioSource& s = a.Source();
    s.SetClip(&Constant("Beep", 0.5f, 2400));
    s.PlayDelayed(0.1f);
    a.world.Step(3);  // 2400 frames of the 4800 of waiting
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(a.Audible(), 0u);
    // Nine steps in total give 7200 frames, just the 4800 of delay plus the clip's 2400.
    a.world.Step(6);
    const auto l = a.Left();
    const auto first = std::find_if(l.begin(), l.end(), [](float x) { return x != 0.0f; }) - l.begin();
    EXPECT_EQ(first, 4800);
    EXPECT_EQ(a.Audible(), 2400u);
}

TEST(AudioSource, OneShotsPlayOnTopAndStopEndsThemAll) {
    AudioWorld a;
    AudioSource& s = a.Source();
    AudioClip& own = Constant("Own", 0.25f, 48000);
    s.SetClip(&own);
    s.Play();
    s.PlayOneShot(&Constant("Shot", 0.5f, 480), 0.5f);
    EXPECT_EQ(s.Clip(), &own);
    a.world.Step();
    EXPECT_NEAR(a.Left()[0], 0.5f, 1e-6f) << "0.25 of the clip and 0.5 x 0.5 of the shot";
    // Frame 600 lies past the shot's 480 frames, so the source's own clip is heard alone again.
    EXPECT_NEAR(a.Left()[600], 0.25f, 1e-6f);

    // This shot and the source's clip both last 48000 frames, so neither could have ended by
    // itself before the silence checked below.
    s.PlayOneShot(&Constant("Long", 0.1f, 48000));
    a.world.Step();
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    a.world.Step(2);
    EXPECT_EQ(a.Left().back(), 0.0f);
}

TEST(AudioSource, PlayOnAwakeStartsWhenEnabledAndAnEmptyClipIsSilent) {
    AudioWorld a;
    auto& o = a.world.CreateObject("Music");
    // Inactive while the component is added, so that playing on awake waits until the clip is set;
    // activating the object then starts it without a call to Play.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.SetClip(&Constant("Song", 0.5f, 48000));
    o.SetActive(true);
    EXPECT_TRUE(s.IsPlaying());

    AudioSource& silent = a.Source("Silent");
    silent.SetClip(&AudioClip::Create("Empty", {}, 1, 48000));
    // A clip with no frames has nothing to play, so the source does not count as playing even
    // right after Play.
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying());
}

}  // namespace
