#include "engine/audio/AudioClip.h"

#include "engine/content/AssetDatabase.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<const AudioClipData> data) : _data(std::move(data)) {
    SetName(std::move(name));
}

AudioClip& AudioClip::Create(const std::string& name, std::vector<float> samples, int channels, int sampleRate) {
    auto data = std::make_shared<AudioClipData>();
    data->samples = std::move(samples);
    data->channels = channels;
    data->sampleRate = sampleRate;
    return static_cast<AudioClip&>(AssetDatabase::Current().Add(std::make_unique<AudioClip>(name, std::move(data))));
}

float AudioClip::Length() const {
    if (!_data || _data->sampleRate <= 0) return 0.0f;
    return float(double(_data->Frames()) / _data->sampleRate);
}

}  // namespace Engine
