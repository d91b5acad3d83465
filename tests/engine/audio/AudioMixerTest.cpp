/*
 * Loads audio mixers from JSON into a test world and checks the group tree that results. Groups
 * are reached by asset name or through the mixer, and a parameter set by name shows up in the gain
 * of its group and of the groups below. The last test feeds in broken trees and checks where the
 * error points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/testing/World.h"

namespace {

using Engine::AudioMixer;
using Engine::AudioMixerGroup;

const char* kMixer = R"({"type": "AudioMixer", "name": "Mix", "fields": {"Groups": [
    {"Name": "Master", "VolumeParameter": "MasterVolume"},
    {"Name": "Music", "Parent": "Master", "Volume": -6, "VolumeParameter": "MusicVolume"},
    {"Name": "SFX", "Parent": "Master", "VolumeParameter": "SFXVolume"},
    {"Name": "Steps", "Parent": "SFX"}]}})";

TEST(AudioMixer, GroupsBecomeNamedAssetsAndGainsMultiplyDownTheTree) {
    Engine::Testing::World world;
    auto& mixer = dynamic_cast<AudioMixer&>(world.LoadAssetJson(kMixer));
    // A group's asset name is the mixer's name, a slash and the group's own name.
    auto* steps = world.GetRuntime().Assets().Find<AudioMixerGroup>("Mix/Steps");
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->Mixer(), &mixer);
    EXPECT_EQ(steps->Parent(), mixer.FindGroup("SFX"));
    EXPECT_EQ(mixer.Root(), mixer.FindGroup("Master"));
    EXPECT_EQ(mixer.AllGroups().size(), 4u);

    float value = 1;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -6.0f);
    EXPECT_NEAR(mixer.FindGroup("Music")->Gain(), 0.501187f, 1e-5f);

    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -20.0f));
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -6.0f));
    // Steps has no volume of its own, so its gain is that of its ancestors: -20 dB gives 0.1, -6
    // dB gives 0.501187, and the two multiply.
    EXPECT_NEAR(steps->Gain(), 0.1f * 0.501187f, 1e-6f);
    EXPECT_NEAR(mixer.FindGroup("Music")->Gain(), 0.1f * 0.501187f, 1e-6f);

    // MusicVolume was never set here, yet clearing it succeeds and leaves the -6 from the JSON.
    EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -6.0f);
}

TEST(AudioMixer, ParametersAreClampedAndUnknownNamesReportFalse) {
    Engine::Testing::World world;
    auto& mixer = dynamic_cast<AudioMixer&>(world.LoadAssetJson(kMixer));
    struct Case {
        float set, stored, gain;
    };
    // Values are held to -80..20 dB and NaN lands on the floor. The floor is true silence, not the
    // 0.0001 that -80 dB works out to, while -79 still gives 10^(-79/20).
    for (const Case c : {Case{-80.0f, -80.0f, 0.0f}, Case{-200.0f, -80.0f, 0.0f}, Case{NAN, -80.0f, 0.0f},
                         Case{40.0f, 20.0f, 10.0f}, Case{-79.0f, -79.0f, 0.000112202f}}) {
        EXPECT_TRUE(mixer.SetFloat("MasterVolume", c.set));
        float v = 0;
        ASSERT_TRUE(mixer.GetFloat("MasterVolume", v));
        EXPECT_EQ(v, c.stored) << c.set;
        EXPECT_NEAR(mixer.Root()->Gain(), c.gain, 1e-7f) << c.set;
    }
    float untouched = 3.0f;
    EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", 0));
    EXPECT_FALSE(mixer.GetFloat("NoSuchVolume", untouched));
    EXPECT_EQ(untouched, 3.0f);
}

TEST(AudioMixer, MalformedGroupTreesAreRefusedNamingTheGroup) {
    struct Case {
        const char* groups;
        const char* pointer;
    };
    // In order: a second group without a parent, a parent listed after its child, a repeated name,
    // a repeated parameter, and a slash in a name, which would blur the asset names.
    const Case cases[] = {
        {R"([{"Name": "A"}, {"Name": "B"}])", "/fields/Groups/1/Parent"},
        {R"([{"Name": "A"}, {"Name": "B", "Parent": "C"}, {"Name": "C", "Parent": "A"}])", "/fields/Groups/1/Parent"},
        {R"([{"Name": "A"}, {"Name": "A", "Parent": "A"}])", "/fields/Groups/1/Name"},
        {R"([{"Name": "A", "VolumeParameter": "V"}, {"Name": "B", "Parent": "A", "VolumeParameter": "V"}])",
         "/fields/Groups/1/VolumeParameter"},
        {R"([{"Name": "A/B"}])", "/fields/Groups/0/Name"},
    };
    for (const Case& c : cases) {
        Engine::Testing::World world;
        const std::string json = std::string(R"({"type": "AudioMixer", "name": "M", "fields": {"Groups": )") + c.groups + "}}";
        try {
            world.LoadAssetJson(json);
            ADD_FAILURE() << "accepted " << c.groups;
        } catch (const Engine::ContentError& e) {
            EXPECT_EQ(e.Pointer(), c.pointer) << e.what();
            EXPECT_NE(std::string(e.what()).find("audio mixer 'M'"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
