#pragma once
// The interface every backend provides. The headless backend is the
// reference implementation.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"

namespace Engine {

class Runtime;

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
    // System events (quit, suspend and resume reach the runtime) and input.
    virtual void PollEvents(Runtime& runtime, InputState& input) = 0;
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
};

}  // namespace Engine
