#pragma once
// Audio file decoders: bytes of a sound file to float samples.
//
// WAV: RIFF/WAVE with PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or
// stereo (a backend with its own WAV reader may install it with
// SetWavDecoder). Ogg Vorbis through stb_vorbis, when the build has it.
// A decoder fills `out` and returns true, or returns false with a short
// reason ("no data chunk") and leaves `out` alone.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Engine::AudioDecoders {

using DecodeFn = bool (*)(std::string_view bytes, AudioClipData& out, std::string& error);

bool DecodeWav(std::string_view bytes, AudioClipData& out, std::string& error);
bool DecodeOgg(std::string_view bytes, AudioClipData& out, std::string& error);
// What a sound file holds, from its header: enough to time a voice.
struct ClipInfo {
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;
};
// Checks a .wav file as DecodeWav would (the same reasons) without
// converting its samples, and fills `info`.
bool ProbeWavFile(const std::filesystem::path& file, ClipInfo& info, std::string& error);
// Decodes by the file's extension (.wav or .ogg, any case).
bool DecodeFile(const std::filesystem::path& file, AudioClipData& out, std::string& error);
bool IsWav(const std::filesystem::path& file);  // by the extension, any case
// Whether the extension is one DecodeFile reads.
bool Supported(const std::filesystem::path& file);

// Replaces the WAV decoder DecodeFile uses; null restores the built-in one.
// DecodeFile calls a replacement on one thread at a time.
void SetWavDecoder(DecodeFn decoder);

}  // namespace Engine::AudioDecoders
