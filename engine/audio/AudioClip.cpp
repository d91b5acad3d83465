#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "engine/audio/AudioDecoder.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ParseAhead.h"
#include "engine/core/Log.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<const AudioClipData> data) : _data(std::move(data)) {
    SetName(std::move(name));
}

AudioClip::AudioClip(std::string name, std::filesystem::path file, int channels, int sampleRate, std::int64_t frames)
    : _pending(true), _file(std::move(file)), _channels(channels), _sampleRate(sampleRate), _frames(frames) {
    SetName(std::move(name));
}

// A decoding handed to a worker. Whoever comes first (the worker, or Data()
// on the main thread) does it; the other waits for it or leaves it.
struct AudioClip::Ahead {
    enum class State { Waiting, Decoding, Done };
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Waiting;
    std::filesystem::path file;
    std::shared_ptr<AudioClipData> reserved;  // memory for the samples, set aside by the main thread
    std::shared_ptr<AudioClipData> data;
    bool ok = false;
    std::string why;

    // Runs the decoding here if nobody has begun it: false if someone has.
    bool Claim() {
        std::lock_guard lock(mutex);
        if (state != State::Waiting) return false;
        state = State::Decoding;
        return true;
    }
    void Decode() {
        auto decoded = reserved ? std::move(reserved) : std::make_shared<AudioClipData>();
        std::string error;
        bool decodedOk = false;
        try {
            decodedOk = AudioDecoders::DecodeFile(file, *decoded, error);
        } catch (const std::exception& e) {
            error = e.what();  // out of memory, say
        }
        {
            std::lock_guard lock(mutex);
            data = decodedOk ? std::move(decoded) : nullptr;
            ok = decodedOk;
            why = std::move(error);
            state = State::Done;
        }
        done.notify_all();
    }
};

void AudioClip::DecodeAhead() {
    if (!_pending || _ahead) return;
    _ahead = std::make_shared<Ahead>();
    _ahead->file = _file;
    // The samples' memory comes from the main thread's heap, which is set
    // up to be cheap to fill for the first time (ProcessMemory) and reuses
    // what the main thread frees; the worker only writes into it.
    _ahead->reserved = std::make_shared<AudioClipData>();
    _ahead->reserved->samples.reserve(std::size_t(std::max<std::int64_t>(_frames, 0)) * std::size_t(std::max(_channels, 0)));
    ParseAhead::Post([ahead = _ahead] {
        if (ahead->Claim()) ahead->Decode();
    });
}

const std::shared_ptr<const AudioClipData>& AudioClip::Data() const {
    if (_pending) {
        _pending = false;
        std::shared_ptr<Ahead> ahead = std::move(_ahead);
        if (!ahead) {
            ahead = std::make_shared<Ahead>();
            ahead->file = _file;
        }
        if (ahead->Claim()) {
            ahead->Decode();
        } else {
            std::unique_lock lock(ahead->mutex);
            ahead->done.wait(lock, [&] { return ahead->state == Ahead::State::Done; });
        }
        if (ahead->ok) _data = std::move(ahead->data);
        else Log::Error("{}: {}: the game goes on without this sound", _file.string(), ahead->why);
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
