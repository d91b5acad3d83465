#pragma once
// The interface every backend provides. The headless backend is the
// reference implementation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"

namespace Engine {

class Runtime;
class AudioDevice;

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::string_view Name() const = 0;

    // Called once per frame before time advances: the unscaled seconds since
    // the previous frame. A window backend sleeps here to honour the target
    // frame rate.
    virtual double BeginFrame(int targetFrameRate) = 0;
    // System events (quit, suspend and resume reach the runtime) and input,
    // filled in as engine/input/InputState.h describes.
    virtual void PollEvents(Runtime& runtime, InputState& input) = 0;
    // True when PollEvents assigns every field of `input` (a scripted
    // backend): the frame then hands it the state of the frame before last
    // instead of copying the last one in first. Asked once.
    virtual bool PollReplacesInput() const { return false; }
    // Draw the frame; `screenshotPath` non-empty asks for a PNG of it.
    virtual void Render(Runtime& runtime) = 0;

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual std::vector<Resolution> Resolutions() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    virtual bool FullScreen() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    // Opens a URL with the platform's own call (never through a shell).
    virtual bool OpenURL(const std::string& url) = 0;
    // Text input on or off (on a phone: its on-screen keyboard). Typed text
    // arrives in InputState::textInput while it is on.
    virtual void SetTextInputActive(bool /*active*/) {}

    // Haptics. A backend without a vibrator or controllers keeps these no-ops.
    // Each vibration or rumble ends by itself after its length.
    virtual void Vibrate(std::int64_t /*milliseconds*/, int /*amplitude 0-255*/) {}
    // A vibrator the platform alone does not tell of (a phone's browser).
    virtual bool HasVibrator() const { return false; }
    virtual void CancelVibration() {}
    virtual void Rumble(int /*controllerId, -1 all*/, float /*strength 0-1*/, std::int64_t /*milliseconds*/) {}

    // Called after a player file was replaced or moved. A backend whose files
    // live in memory until copied out (the browser's) makes them durable here.
    virtual void FilesWritten() {}

    // The sound card the mixer plays through; null when there is none (the
    // audio system then mixes into a headless device).
    virtual AudioDevice* AudioOutput() { return nullptr; }
};

}  // namespace Engine
