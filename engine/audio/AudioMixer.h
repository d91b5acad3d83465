#pragma once
// AudioMixer: a data asset of mixer groups and their exposed volume
// parameters, in decibels.
//
//   {"type": "AudioMixer", "name": "GameMixer", "fields": {"Groups": [
//       {"Name": "Master", "VolumeParameter": "MasterVolume"},
//       {"Name": "Music", "Parent": "Master", "VolumeParameter": "MusicVolume"}]}}
//
// The first group without a parent is the root; every other group names its
// parent, so the groups form one tree. Each group becomes an AudioMixerGroup
// asset named "<mixer>/<group>" once the mixer is loaded, which audio sources
// name as their output ({"asset": "GameMixer/Music"}). A group's gain is its
// own level times its parent's, up to the root. Levels are clamped to
// [-80 dB, +20 dB]; -80 dB (the bottom of a fader) is silence.

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"

namespace Engine {

class AudioMixer;

namespace Decibels {
constexpr float Min = -80.0f;
constexpr float Max = 20.0f;
// 10^(dB / 20); Min and below (and NaN) give 0.
float ToLinear(float decibels);
// Clamped to [Min, Max]; NaN gives Min.
float Clamp(float decibels);
}  // namespace Decibels

// One group of a mixer as it is written in the mixer's file.
struct AudioMixerGroupSettings {
    std::string Name;
    std::string Parent;           // empty: the root
    float Volume = 0.0f;          // dB, until the exposed parameter is set
    std::string VolumeParameter;  // exposed name of Volume; may be empty

    template <class B>
    static void Describe(B& t) {
        t.Field("Name", &AudioMixerGroupSettings::Name);
        t.Field("Parent", &AudioMixerGroupSettings::Parent);
        t.Field("Volume", &AudioMixerGroupSettings::Volume);
        t.Field("VolumeParameter", &AudioMixerGroupSettings::VolumeParameter);
    }
};

// A group of a mixer: what an audio source plays into.
class AudioMixerGroup : public Object {
public:
    AudioMixer* Mixer() const { return _mixer.Get(); }
    AudioMixerGroup* Parent() const { return _parent.Get(); }
    // The group's name within its mixer ("Music").
    const std::string& GroupName() const { return _groupName; }
    // Its own level in dB and its gain down from the root (linear).
    float Volume() const { return _volume; }
    float Gain() const;
    // The mixing slot of this group in the running engine's audio system.
    int Slot() const { return _slot; }

private:
    friend class AudioMixer;
    Ref<AudioMixer> _mixer;
    Ref<AudioMixerGroup> _parent;
    std::string _groupName;
    float _volume = 0.0f;
    int _slot = -1;
};

class AudioMixer : public DataAsset {
public:
    std::vector<AudioMixerGroupSettings> Groups;

    // Sets an exposed parameter (dB, clamped); false when the mixer has no
    // parameter of that name.
    bool SetFloat(std::string_view name, float value);
    // The current value of an exposed parameter; false when unknown.
    bool GetFloat(std::string_view name, float& value) const;
    // Returns an exposed parameter to the level written in the file.
    bool ClearFloat(std::string_view name);

    // A group by its name within the mixer, or null.
    AudioMixerGroup* FindGroup(std::string_view groupName) const;
    AudioMixerGroup* Root() const;
    // Every group, in the order of Groups.
    std::vector<AudioMixerGroup*> AllGroups() const;

    void OnLoaded() override;

    template <class B>
    static void Describe(B& t) {
        t.Field("Groups", &AudioMixer::Groups);
    }

private:
    void Build();
    void SetGroupVolume(AudioMixerGroup& group, float decibels);
    // Sends the gains of `group` and the groups below it to the audio system.
    void PushGains(const AudioMixerGroup& group) const;

    std::vector<Ref<AudioMixerGroup>> _groups;
};

}  // namespace Engine
