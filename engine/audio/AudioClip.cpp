#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDecoder.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<const AudioClipData> data) : _data(std::move(data)) {
    SetName(std::move(name));
}

AudioClip::AudioClip(std::string name, std::filesystem::path file, int channels, int sampleRate, std::int64_t frames)
    : _pending(true), _file(std::move(file)), _channels(channels), _sampleRate(sampleRate), _frames(frames) {
    SetName(std::move(name));
}

const std::shared_ptr<const AudioClipData>& AudioClip::Data() const {
    if (_pending) {
        _pending = false;
        auto data = std::make_shared<AudioClipData>();
        std::string why;
        if (AudioDecoders::DecodeFile(_file, *data, why)) _data = std::move(data);
        else Log::Error("{}: {}: the game goes on without this sound", _file.string(), why);
    }
    return _data;
}

AudioClip& AudioClip::Create(const std::string& name, std::vector<float> samples, int channels, int sampleRate) {
    auto data = std::make_shared<AudioClipData>();
    data->samples = std::move(samples);
    data->channels = channels;
    data->sampleRate = sampleRate;
    return static_cast<AudioClip&>(AssetDatabase::Current().Add(std::make_unique<AudioClip>(name, std::move(data))));
}

float AudioClip::Length() const {
    if (Frequency() <= 0) return 0.0f;
    return float(double(Samples()) / Frequency());
}

}  // namespace Engine
