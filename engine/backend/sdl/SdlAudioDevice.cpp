/*
 * Decodes WAV bytes to float samples and feeds SDL's audio thread from a VoiceMixer. Open starts
 * the stream at once; until Attach supplies a mixer, Callback writes silence. The mixer pointer is
 * shared between threads and changes only under SDL's device lock.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace Engine {

bool SdlDecodeWav(std::string_view bytes, AudioClipData& out, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!in || !SDL_LoadWAV_RW(in, 1, &spec, &raw, &length)) {
        error = SDL_GetError();
        if (error.empty()) error = "not a readable WAV file";
        return false;
    }
    // Mono stays mono and anything else becomes stereo; the rate is kept, so only format and
    // channel count are converted.
    const int channels = spec.channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, Uint8(channels), spec.freq) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(raw);
        return false;
    }
    // SDL converts in place, so the buffer is sized for the largest intermediate result, len_mult
    // times the input: 1000 bytes of 16-bit mono hold 500 samples and end as 2000 bytes.
    std::vector<Uint8> buffer(std::size_t(length) * std::size_t(std::max(cvt.len_mult, 1)));
    std::copy(raw, raw + length, buffer.begin());
    SDL_FreeWAV(raw);
    cvt.buf = buffer.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    const std::size_t bytesOut = cvt.needed ? std::size_t(cvt.len_cvt) : std::size_t(length);
    AudioClipData decoded;
    decoded.channels = channels;
    decoded.sampleRate = spec.freq;
    decoded.samples.resize(bytesOut / sizeof(float));
    std::memcpy(decoded.samples.data(), buffer.data(), decoded.samples.size() * sizeof(float));
    // out is written only here, so a failed decode leaves the caller's clip as it was.
    out = std::move(decoded);
    return true;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = device.get();
    // Rate and block size may differ from the wish; format and channels may not.
    device->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device->_device == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->_rate = have.freq;
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(device->_device, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device) SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Attach(VoiceMixer* mixer) {
    // SDL holds this lock while Callback runs, so after the unlock no block is still rendering
    // from the previous mixer.
    SDL_LockAudioDevice(_device);
    _mixer = mixer;
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int len) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    auto* frames = reinterpret_cast<float*>(stream);
    // len is in bytes: 8192 bytes are 1024 frames of two 4-byte floats.
    const int count = len / int(2 * sizeof(float));
    if (device->_mixer) device->_mixer->Render(frames, count);
    else std::fill(frames, frames + 2 * count, 0.0f);
}

}  // namespace Engine
