#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/VoiceMixer.h"

namespace Engine {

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
    SDL_PauseAudioDevice(device->_device, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device) SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Attach(VoiceMixer* mixer) {
    SDL_LockAudioDevice(_device);
    _mixer = mixer;
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int len) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    auto* frames = reinterpret_cast<float*>(stream);
    const int count = len / int(2 * sizeof(float));
    if (device->_mixer) device->_mixer->Render(frames, count);
    else std::fill(frames, frames + 2 * count, 0.0f);
}

}  // namespace Engine
