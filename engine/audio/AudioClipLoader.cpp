#include "engine/audio/AudioClipLoader.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"

namespace Engine {

void LoadAudioClips(AssetDatabase& assets, const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && AudioDecoders::Supported(entry.path())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::int64_t, AudioClip*>> later;  // samples, clip
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        if (assets.Find<AudioClip>(name)) {
            Log::Error("{}: a second sound named '{}' (another file has that name): not loaded", file.string(), name);
            continue;
        }
        std::string why;
        // A WAV file's header is checked now, so a bad file is reported at
        // start-up as before; its samples are decoded when it first plays.
        // Ogg Vorbis has no such cheap check: it is decoded now.
        if (AudioDecoders::IsWav(file)) {
            AudioDecoders::ClipInfo info;
            if (AudioDecoders::ProbeWavFile(file, info, why)) {
                auto& clip = static_cast<AudioClip&>(
                    assets.Add(std::make_unique<AudioClip>(name, file, info.channels, info.sampleRate, info.frames)));
                later.emplace_back(info.frames * info.channels, &clip);
                continue;
            }
            Log::Error("{}: {}: the game goes on without this sound", file.string(), why);
            assets.Add(std::make_unique<AudioClip>(name, nullptr));
            continue;
        }
        auto data = std::make_shared<AudioClipData>();
        if (!AudioDecoders::DecodeFile(file, *data, why)) {
            Log::Error("{}: {}: the game goes on without this sound", file.string(), why);
            data.reset();
        }
        assets.Add(std::make_unique<AudioClip>(name, std::move(data)));
    }
    // Those samples are decoded on the start-up threads meanwhile, the
    // longest first (the music that plays from the first frame, usually).
    std::stable_sort(later.begin(), later.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [samples, clip] : later) clip->DecodeAhead();
}

Object* MissingClip(const std::string& name) {
    AssetDatabase& assets = AssetDatabase::Current();
    const auto file = assets.ContentDir() / "audio" / (name + ".wav");
    Log::Error("{}: no such sound (nor an .ogg of that name): the game goes on without it", file.string());
    return &assets.Add(std::make_unique<AudioClip>(name, nullptr));
}

}  // namespace Engine
