#pragma once
// AudioClip: a sound as float samples, named after its file in
// content/audio/ (Slice1.wav is the clip "Slice1") or made in code.
//
// A clip of a file whose header was checked at load decodes its samples on
// the first Data() (its first play, or the end of the second frame, when the
// audio system decodes what is left), so the first frame pays only for the
// sounds it plays; its length, channels and rate come from the header until
// then. DecodeAhead() starts that decoding on a start-up worker thread
// instead (the loader does so for every such clip, the longest first), and
// Data() then waits for it, or decodes itself if the worker has not begun.
// Should the decode fail after all (the file changed or the backend's
// reader refuses it), that is one error line then and the clip is silent.
//
// The samples never change once made; voices on the audio thread read them
// while the engine keeps them alive (see AudioSystem), so a clip destroyed
// during play is never freed under the mixer.

#include <cstdint>
#include <filesystem>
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
    // A clip decoded from `file` on first use; the counts are its header's.
    AudioClip(std::string name, std::filesystem::path file, int channels, int sampleRate, std::int64_t frames);

    // A clip owned by the running engine's asset database.
    static AudioClip& Create(const std::string& name, std::vector<float> samples, int channels, int sampleRate);

    // Seconds at pitch 1; 0 for an empty clip.
    float Length() const;
    std::int64_t Samples() const { return _pending ? _frames : _data ? _data->Frames() : 0; }
    int Channels() const { return _pending ? _channels : _data ? _data->channels : 0; }
    int Frequency() const { return _pending ? _sampleRate : _data ? _data->sampleRate : 0; }
    // Null for a clip whose file could not be read. Main thread only (it may decode).
    const std::shared_ptr<const AudioClipData>& Data() const;
    // Decodes a clip of a file on a worker thread from now (see above).
    void DecodeAhead();

private:
    struct Ahead;
    mutable std::shared_ptr<const AudioClipData> _data;
    mutable bool _pending = false;  // `_file` not decoded yet
    std::filesystem::path _file;
    mutable std::shared_ptr<Ahead> _ahead;  // the worker's decoding, if one was started
    int _channels = 0, _sampleRate = 0;
    std::int64_t _frames = 0;
};

}  // namespace Engine
