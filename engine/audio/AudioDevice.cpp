#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/VoiceMixer.h"

namespace Engine {

void HeadlessAudioDevice::Advance(double seconds) {
    if (seconds <= 0) return;
    _owed += seconds * _rate;
    const auto whole = std::size_t(_owed);
    _owed -= double(whole);
    Render(whole);
}

void HeadlessAudioDevice::Render(std::size_t frames) {
    if (!capture) {
        // Nobody hears or reads the mix: the voices only move on, which
        // needs no block buffer, so all the frames go at once.
        while (frames > 0) {
            const int n = int(std::min<std::size_t>(frames, std::size_t(1) << 30));
            if (_mixer) _mixer->Advance(n);
            _rendered += std::size_t(n);
            frames -= std::size_t(n);
        }
        return;
    }
    while (frames > 0) {
        const int n = int(std::min<std::size_t>(frames, BlockFrames));
        if (_mixer) _mixer->Render(_block, n);
        else std::fill(_block, _block + 2 * n, 0.0f);
        _captured.insert(_captured.end(), _block, _block + 2 * n);
        _rendered += std::size_t(n);
        frames -= std::size_t(n);
    }
}

}  // namespace Engine
