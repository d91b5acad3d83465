/*
 * Turns a mixer's list of group settings into a tree of group assets and keeps the audio system's
 * gain for each group's slot up to date. Loading checks the whole list first, then creates the
 * groups parent before child, then sends out their gains. Later level changes are found by
 * parameter name and go through one setter, which clamps the level and sends new gains for that
 * group and those below it. Groups and _groups run in parallel by index, which the parameter
 * lookups rely on.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/reflect/Codec.h"

namespace Engine {

float Decibels::Clamp(float decibels) {
    // NaN needs its own test: it compares false with both limits and would otherwise be returned
    // unchanged.
    if (std::isnan(decibels) || decibels < Min) return Min;
    return decibels > Max ? Max : decibels;
}

float Decibels::ToLinear(float decibels) {
    decibels = Clamp(decibels);
    // The bottom of the range is cut to exact silence; the formula would still give 0.0001 at -80
    // dB.
    if (decibels <= Min) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixerGroup::Gain() const {
    float gain = Decibels::ToLinear(_volume);
    // Levels in dB multiply as linear factors: a group at -20 dB under a parent at -20 dB gets 0.1
    // * 0.1 = 0.01. A silent ancestor makes the result 0.
    for (const AudioMixerGroup* g = Parent(); g; g = g->Parent()) gain *= Decibels::ToLinear(g->_volume);
    return gain;
}

void AudioMixer::OnLoaded() { Build(); }

void AudioMixer::Build() {
    const std::string where = "audio mixer '" + Name() + "'";
    auto fail = [&](std::size_t i, const char* field, const std::string& expected) {
        throw ContentError(where, "/fields/Groups/" + std::to_string(i) + "/" + field, expected);
    };
    std::set<std::string> names, parameters;
    bool rooted = false;
    for (std::size_t i = 0; i < Groups.size(); ++i) {
        const auto& g = Groups[i];
        if (g.Name.empty() || g.Name.find('/') != std::string::npos) fail(i, "Name", "a group name without '/'");
        if (!names.insert(g.Name).second) fail(i, "Name", "a group name used once ('" + g.Name + "' repeats)");
        if (!g.VolumeParameter.empty() && !parameters.insert(g.VolumeParameter).second)
            fail(i, "VolumeParameter", "a parameter name used once ('" + g.VolumeParameter + "' repeats)");
        if (g.Parent.empty()) {
            if (rooted) fail(i, "Parent", "the name of a parent group (only the first group may be the root)");
            rooted = true;
        }
    }
    // Parents come first in the file, so a walk in file order links every group
    // to one already made and no cycle can form.
    AssetDatabase& assets = AssetDatabase::Current();
    AudioSystem& audio = AudioSystem::Current();
    for (std::size_t i = 0; i < Groups.size(); ++i) {
        const auto& settings = Groups[i];
        AudioMixerGroup* parent = nullptr;
        if (!settings.Parent.empty()) {
            parent = FindGroup(settings.Parent);
            // The first group finds no earlier one to name, so a list that loads has its root at
            // the front, where Root() looks for it.
            if (!parent) fail(i, "Parent", "the name of a group listed above this one (no '" + settings.Parent + "' before it)");
        }
        auto group = std::make_unique<AudioMixerGroup>();
        group->SetName(Name() + "/" + settings.Name);
        group->_mixer = this;
        group->_parent = parent;
        group->_groupName = settings.Name;
        group->_volume = Decibels::Clamp(settings.Volume);
        group->_slot = audio.AddGroup();
        _groups.emplace_back(static_cast<AudioMixerGroup*>(&assets.Add(std::move(group))));
    }
    // Gains go out only after the loop above, when the tree is fully linked.
    for (const auto& g : _groups) PushGains(*g);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view groupName) const {
    for (const auto& g : _groups)
        if (g && g->_groupName == groupName) return g.Get();
    return nullptr;
}

AudioMixerGroup* AudioMixer::Root() const { return _groups.empty() ? nullptr : _groups.front().Get(); }

std::vector<AudioMixerGroup*> AudioMixer::AllGroups() const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : _groups)
        if (g) out.push_back(g.Get());
    return out;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    // Groups is public and may change length after loading, so the index is held within both
    // lists.
    for (std::size_t i = 0; i < Groups.size() && i < _groups.size(); ++i)
        if (Groups[i].VolumeParameter == name && _groups[i]) {
            SetGroupVolume(*_groups[i], value);
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    for (std::size_t i = 0; i < Groups.size() && i < _groups.size(); ++i)
        if (Groups[i].VolumeParameter == name && _groups[i]) {
            // This is the group's own clamped level, without its parents: after setting 50 dB it
            // reads 20.
            value = _groups[i]->_volume;
            return true;
        }
    return false;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    for (std::size_t i = 0; i < Groups.size() && i < _groups.size(); ++i)
        if (Groups[i].VolumeParameter == name && _groups[i]) {
            SetGroupVolume(*_groups[i], Groups[i].Volume);
            return true;
        }
    return false;
}

void AudioMixer::SetGroupVolume(AudioMixerGroup& group, float decibels) {
    const float clamped = Decibels::Clamp(decibels);
    // Compared after clamping, so pushing a fader further past its end sends nothing.
    if (clamped == group._volume) return;
    group._volume = clamped;
    PushGains(group);
}

void AudioMixer::PushGains(const AudioMixerGroup& group) const {
    AudioSystem& audio = AudioSystem::Current();
    audio.SetGroupGain(group._slot, group.Gain());
    // A child's gain includes this group's level, so it is sent again too. The recursion ends
    // because the links form a tree.
    for (const auto& g : _groups)
        if (g && g->Parent() == &group) PushGains(*g);
}

}  // namespace Engine
