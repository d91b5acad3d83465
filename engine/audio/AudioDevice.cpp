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
    while (frames > 0) {
        const int n = int(std::min<std::size_t>(frames, BlockFrames));
        if (!capture) {
            // Nobody hears or reads the mix: the voices only move on.
            if (_mixer) _mixer->Advance(n);
        } else {
            if (_mixer) _mixer->Render(_block, n);
            else std::fill(_block, _block + 2 * n, 0.0f);
            _captured.insert(_captured.end(), _block, _block + 2 * n);
        }
        _rendered += std::size_t(n);
        frames -= std::size_t(n);
    }
}

}  // namespace Engine
