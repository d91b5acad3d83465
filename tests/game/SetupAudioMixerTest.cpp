/*
 * Follows the four volumes of ApplicationSettings into an AudioMixer, where they arrive as
 * decibels. The conversion is tested alone first. Then a small world built from JSON shows the
 * component applying the stored volumes on the first step and passing on later changes through its
 * subscription until it is destroyed. The last test repeats the path with the game's own scene and
 * mixer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/World.h"
#include "game/ApplicationSettings.h"
#include "game/SetupAudioMixer.h"
#include "tests/game/GameTestTypes.h"

namespace {

using TheGame::ApplicationSettings;
using TheGame::SetupAudioMixer;

TEST(SetupAudioMixer, VolumesBecomeDecibels) {
    struct Case {
        float volume, decibels;
    };
    // The expected values follow 20 * log10(volume), so 0.5 gives -6.0206, with a floor of -80
    // reached at 0.0001. Zero, negative and NaN input has no finite logarithm and must land on
    // that floor too.
    for (const Case c : {Case{1.0f, 0.0f}, Case{0.55f, -5.1927f}, Case{0.5f, -6.0206f}, Case{0.1f, -20.0f},
                         Case{0.0001f, -80.0f}, Case{0.0f, -80.0f}, Case{-0.5f, -80.0f}, Case{NAN, -80.0f}})
        EXPECT_NEAR(SetupAudioMixer::ToDecibels(c.volume), c.decibels, 1e-4f) << c.volume;
}

// Holds a world with one settings asset and one mixer. The settings are loaded before Instance()
// is asked for them.
struct MixerScene {
    Engine::Testing::World world{{.registerTypes = RegisterAll}};
    ApplicationSettings* settings = nullptr;
    Engine::AudioMixer* mixer = nullptr;
    MixerScene() {
        world.LoadAssetJson(R"({"type": "ApplicationSettings", "name": "Settings", "fields": {"_masterVolume": 0.5,
            "_musicVolume": 0.1, "_sfxVolume": 1.0, "_voiceVolume": 0.0001}})");
        mixer = &dynamic_cast<Engine::AudioMixer&>(world.LoadAssetJson(R"({"type": "AudioMixer", "name": "Mix",
            "fields": {"Groups": [{"Name": "Master", "VolumeParameter": "MasterVolume"},
                {"Name": "Music", "Parent": "Master", "VolumeParameter": "MusicVolume"},
                {"Name": "SFX", "Parent": "Master", "VolumeParameter": "SFXVolume"},
                {"Name": "Voice", "Parent": "Master", "VolumeParameter": "VoiceVolume"}]}})"));
        settings = ApplicationSettings::Instance();
    }
    // The 99 is no volume these tests expect, so a failed lookup also stands out in the caller's
    // comparison. EXPECT is used because ASSERT needs a function returning void.
    float Get(const char* name) const {
        float v = 99;
        EXPECT_TRUE(mixer->GetFloat(name, v)) << name;
        return v;
    }
};

TEST(SetupAudioMixer, AppliesTheStoredVolumesBeforeTheFirstFrameAndFollowsChanges) {
    MixerScene s;
    auto& setup = s.world.CreateObject("Audio").AddComponent<SetupAudioMixer>();
    // Assigning the mixer after AddComponent is early enough, because the volumes are applied in
    // the first step.
    setup.Mixer = s.mixer;
    EXPECT_EQ(s.Get("MasterVolume"), 0.0f) << "not before the first frame";
    s.world.Step();
    EXPECT_NEAR(s.Get("MasterVolume"), -6.0206f, 1e-4f);
    EXPECT_NEAR(s.Get("MusicVolume"), -20.0f, 1e-4f);
    EXPECT_NEAR(s.Get("SFXVolume"), 0.0f, 1e-4f);
    EXPECT_NEAR(s.Get("VoiceVolume"), -80.0f, 1e-4f);

    // The slider's bottom stores the minimum volume: -80 dB. A disabled binding still follows.
    setup.SetEnabled(false);
    s.settings->SetMasterVolume(0.0f);
    EXPECT_NEAR(s.Get("MasterVolume"), -80.0f, 1e-4f);
    s.settings->SetSfxVolume(0.55f);
    EXPECT_NEAR(s.Get("SFXVolume"), -5.1927f, 1e-4f);

    // The same value again notifies nothing, so the mixer keeps what it was set to meanwhile.
    s.mixer->SetFloat("SFXVolume", -3.0f);
    s.settings->SetSfxVolume(0.55f);
    EXPECT_EQ(s.Get("SFXVolume"), -3.0f);

    // Destroys the object at once, so the very next setter call shows whether the subscription is
    // gone: a live one would move the music from -20 to 0 dB.
    Engine::DestroyImmediate(setup.GetSceneObject());
    s.settings->SetMusicVolume(1.0f);
    EXPECT_NEAR(s.Get("MusicVolume"), -20.0f, 1e-4f) << "unsubscribed once destroyed";
}

TEST(SetupAudioMixer, WithoutAMixerNothingHappens) {
    MixerScene s;
    s.world.CreateObject("Audio").AddComponent<SetupAudioMixer>();
    s.world.Step();
    s.settings->SetMasterVolume(0.2f);
    // With a mixer assigned, 0.2 would have given about -13.98 dB; 0 is the value the mixer
    // started with.
    EXPECT_EQ(s.Get("MasterVolume"), 0.0f);
    EXPECT_TRUE(s.world.Errors().empty());
}

TEST(SetupAudioMixer, TheGameSceneDrivesTheGameMixer) {
    Engine::Testing::WorldOptions o{.registerTypes = RegisterAll};
    // The environment variable, when set, overrides the content path fixed at build time.
    o.contentDir = std::getenv("STACKSLICE_CONTENT") ? std::getenv("STACKSLICE_CONTENT") : STACKSLICE_SOURCE_CONTENT;
    o.firstScene = "Main";
    Engine::Testing::World world(o);
    world.Start();
    world.Step();
    auto* mixer = world.GetRuntime().Assets().Find<Engine::AudioMixer>("GameMixer");
    ASSERT_NE(mixer, nullptr);
    for (const char* name : {"MasterVolume", "MusicVolume", "SFXVolume", "VoiceVolume"}) {
        float v = 99;
        EXPECT_TRUE(mixer->GetFloat(name, v)) << name;
        EXPECT_NEAR(v, -5.1927f, 1e-4f) << name << " at the default 0.55";
    }
    // No step follows, so the change has to reach the mixer within the setter call.
    ApplicationSettings::Instance()->SetMusicVolume(0.1f);
    float music = 0;
    mixer->GetFloat("MusicVolume", music);
    EXPECT_NEAR(music, -20.0f, 1e-4f);
}

}  // namespace
