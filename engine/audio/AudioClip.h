#pragma once
// AudioClip: a sound as float samples, named after its file in
// content/audio/ (Slice1.wav is the clip "Slice1") or made in code.
//
// The samples never change once made; voices on the audio thread read them
// while the engine keeps them alive (see AudioSystem), so a clip destroyed
// during play is never freed under the mixer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// The decoded samples: interleaved, one or two channels, at their own rate.
struct AudioClipData {
    std::vector<float> samples;
    int channels = 1;
    int sampleRate = 48000;
    std::int64_t Frames() const { return channels > 0 ? std::int64_t(samples.size()) / channels : 0; }
};

class AudioClip : public Object {
public:
    AudioClip() = default;
    AudioClip(std::string name, std::shared_ptr<const AudioClipData> data);

    // A clip owned by the running engine's asset database.
    static AudioClip& Create(const std::string& name, std::vector<float> samples, int channels, int sampleRate);

    // Seconds at pitch 1; 0 for an empty clip.
    float Length() const;
    std::int64_t Samples() const { return _data ? _data->Frames() : 0; }
    int Channels() const { return _data ? _data->channels : 0; }
    int Frequency() const { return _data ? _data->sampleRate : 0; }
    // Null for a clip whose file could not be read.
    const std::shared_ptr<const AudioClipData>& Data() const { return _data; }

private:
    std::shared_ptr<const AudioClipData> _data;
};

}  // namespace Engine
