/*
 * Plays sound by keeping a few buffers queued on one OpenAL source. Open fills them all with
 * silence, as no mixer is attached yet, and starts the source. Advance then takes back the played
 * buffers, and Fill mixes new sound into each and queues it again. It has to be called regularly,
 * or the queue runs out.
 */
#include "engine/backend/web/WebAudioDevice.h"

#include <algorithm>

#include "engine/audio/VoiceMixer.h"

#ifndef AL_FORMAT_STEREO_FLOAT32
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#endif

namespace Engine {

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open(std::string& why) {
    // From here on an early return destroys `d`, and the destructor releases just what was made.
    std::unique_ptr<WebAudioDevice> d(new WebAudioDevice());
    d->_device = alcOpenDevice(nullptr);
    if (!d->_device) {
        why = "the browser has no Web Audio";
        return nullptr;
    }
    d->_context = alcCreateContext(d->_device, nullptr);
    if (!d->_context || !alcMakeContextCurrent(d->_context)) {
        why = "no audio context";
        return nullptr;
    }
    if (!alIsExtensionPresent("AL_EXT_float32")) {
        why = "OpenAL without float samples";
        return nullptr;
    }
    // The mixer renders at the page's audio rate, so nothing resamples after it.
    ALCint rate = 0;
    alcGetIntegerv(d->_device, ALC_FREQUENCY, 1, &rate);
    if (rate > 0) d->_rate = rate;
    alGenSources(1, &d->_source);
    alGenBuffers(Blocks, d->_buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        why = "no OpenAL source";
        return nullptr;
    }
    for (ALuint b : d->_buffers) d->Fill(b);
    alSourcePlay(d->_source);
    return d;
}

WebAudioDevice::~WebAudioDevice() {
    if (_source) {
        alSourceStop(_source);
        // Detaches the queue first: OpenAL refuses to delete buffers a source still uses.
        alSourcei(_source, AL_BUFFER, 0);
        alDeleteSources(1, &_source);
        alDeleteBuffers(Blocks, _buffers.data());
    }
    alcMakeContextCurrent(nullptr);
    if (_context) alcDestroyContext(_context);
    if (_device) alcCloseDevice(_device);
}

void WebAudioDevice::Fill(ALuint buffer) {
    if (_mixer && !_paused) _mixer->Render(_block.data(), BlockFrames);
    else std::fill(_block.begin(), _block.end(), 0.0f);
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, _block.data(), ALsizei(_block.size() * sizeof(float)), _rate);
    alSourceQueueBuffers(_source, 1, &buffer);
}

// The elapsed time is ignored: the source's count of finished buffers sets the pace.
void WebAudioDevice::Advance(double) {
    // Without the pause test, the restart below would set a paused source playing again.
    if (!_source || _paused) return;
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        Fill(buffer);
    }
    // Ran dry (a long frame, a throttled tab): start again from what is queued.
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(_source);
}

void WebAudioDevice::SetPaused(bool paused) {
    if (paused == _paused || !_source) return;
    _paused = paused;
    if (paused) alSourcePause(_source);
    else alSourcePlay(_source);
}

}  // namespace Engine
