#pragma once
// The browser backend (emscripten): a WebGL 2 context on the page's canvas
// drawn by the same Renderer as the window backend, input from the page's
// HTML5 events, sound through the toolchain's OpenAL fed by the engine's
// mixer, files in the page's IndexedDB-backed file system.
//
// [x] WebGL 2 (the renderer's GLSL 300 es shaders)   [x] screenshots (PNG)
// [x] mouse and first touch as the pointer           [x] keys
// [x] canvas follows the page's size (device pixels) [x] full screen (F11)
// [x] hidden tab suspends, shown tab resumes          [x] gamepad names
// [x] audio (OpenAL), started by the first touch or key the browser allows
// [x] vibration (navigator.vibrate)                   [x] OpenURL (new tab)
// [x] saved files synced to IndexedDB after each save
// [x] mouse wheel (notches from pixel, line or page deltas)
//
// The browser owns the frame loop: the app steps the runtime once per
// animation frame (requestAnimationFrame), so BeginFrame never sleeps.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"
#include "engine/input/KeyCode.h"

namespace Engine {

class GlRenderer;
class WebAudioDevice;

struct WebBackendOptions {
    std::string canvas = "#canvas";    // CSS selector of the page's canvas
    std::filesystem::path contentDir;  // fonts.json and sprite textures
    // > 0: time advances by this step per frame (tests); 0: real time.
    double fixedStep = 0;
    bool openAudio = true;
    // The vignette ring: 1 drawn, 0 not, -1 drawn unless the browser draws
    // WebGL on a software rasteriser (as SdlBackendOptions::vignette).
    int vignette = -1;
};

class WebBackend : public Backend {
public:
    // Creates the WebGL 2 context; throws std::runtime_error when the
    // browser gives none.
    explicit WebBackend(WebBackendOptions options);
    ~WebBackend() override;

    std::string_view Name() const override { return "web"; }
    double BeginFrame(int targetFrameRate) override;
    void PollEvents(Runtime& runtime, InputState& input) override;
    void Render(Runtime& runtime) override;

    int ScreenWidth() const override { return _width; }
    int ScreenHeight() const override { return _height; }
    std::vector<Resolution> Resolutions() const override;
    // A page cannot size the browser's window: only full screen changes.
    void SetResolution(int width, int height, bool fullScreen) override;
    bool FullScreen() const override;
    void SetFullScreen(bool fullScreen) override;
    bool OpenURL(const std::string& url) override;
    void Vibrate(std::int64_t milliseconds, int amplitude) override;
    bool HasVibrator() const override { return _hasVibrator; }
    void CancelVibration() override;
    AudioDevice* AudioOutput() override;
    void FilesWritten() override;

    // "WebGL 2.0 (OpenGL ES 3.0 Chromium)" and the renderer's name (the
    // unmasked one where the browser tells it), and ", no vignette on a
    // software rasteriser" where that left the ring out.
    const std::string& GlDescription() const { return _glDescription; }
    long long FramesPresented() const { return _presented; }
    std::function<void(long long frame)> onPresented;
    // When set, drives the pointer in place of the mouse and touch (autoplay).
    std::function<void(InputState&)> inputDriver;
    // Writes the frame just drawn (before the browser shows it) as a PNG in
    // the page's file system; false with `error` set when it cannot.
    bool Screenshot(const std::filesystem::path& file, std::string& error);

    // Page events, queued by the HTML5 callbacks and applied at the next poll.
    struct PageEvent {
        enum Kind { PointerDown, PointerUp, PointerMove, TouchStart, TouchMove, TouchEnd, KeyDown, KeyUp, Text, Blur, Wheel } kind;
        float x = 0, y = 0;  // CSS pixels from the canvas's top left; Wheel: notches as InputState::scrollDelta
        long long id = 0;    // touch identifier
        KeyCode key = KeyCode::None;  // KeyDown, KeyUp (also Mouse1 and Mouse2)
        std::string text;    // Text
    };
    void Queue(PageEvent e) { _events.push_back(std::move(e)); }

private:
    void UpdateCanvasSize();
    void PollGamepads(InputState& input);
    void Apply(const PageEvent& e, Runtime& runtime, InputState& input);

    WebBackendOptions _options;
    int _context = 0;
    std::unique_ptr<GlRenderer> _renderer;
    std::unique_ptr<WebAudioDevice> _audio;
    std::string _glDescription;
    std::vector<PageEvent> _events;
    int _width = 1, _height = 1;
    double _cssToPixels = 1;
    double _lastFrame = -1;
    long long _presented = 0;
    InputState _driven;
    long long _touch = -1;  // the touch that drives the pointer, else -1
    // The browser's gamepad index -> the controller slot it took (-1: none).
    std::vector<int> _padSlots;
    bool _mouseHeld = false;
    bool _hasVibrator = false;
    Vector2 _pointer{0, 0};
};

}  // namespace Engine
