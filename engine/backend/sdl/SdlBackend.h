#pragma once
// The SDL2 window backend: a window with an OpenGL context (ES 3.0, else
// desktop 3.3 core), input from SDL, an audio device, and the GlRenderer.
//
// [x] window, F11 full screen, clean quit on close
// [x] OpenGL ES 3.0 / OpenGL 3.3 core (own loader)  [x] screenshots (PNG)
// [x] mouse and first touch as the pointer         [x] keys, right and middle mouse buttons
// [x] typed text (SDL text input)                   [x] suspend / resume
// [x] game controllers: buttons, sticks, triggers, hot-plug
// [x] target frame rate without busy-waiting        [x] OpenURL (SDL_OpenURL)
// [x] audio device (else the headless mixer; paused while the app is)
// [x] mouse wheel (natural scrolling undone)
// [x] rumble   [ ] vibration
//
// With SDL_VIDEODRIVER=offscreen (and SDL_AUDIODRIVER=dummy) it runs with
// no X server: SDL makes an EGL pbuffer context on Mesa's llvmpipe.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Backend.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace Engine {

class GlMultisampleTarget;
class GlRenderer;
class SdlAudioDevice;

struct SdlBackendOptions {
    int width = 720;
    int height = 1280;
    std::string title = "stackslice";
    std::filesystem::path contentDir;  // fonts.json and sprite textures
    // Write frame `screenshotFrame` (1 = the first) as a PNG to this path.
    std::filesystem::path screenshotPath;
    long long screenshotFrame = 1;
    // > 0: time advances by this step per frame and the loop never sleeps
    // (screenshots and tests); 0: real time and the target frame rate.
    double fixedStep = 0;
    bool openAudio = true;
    bool vsync = false;
    // Multisampled edges: samples per pixel (0 or 1: none), drawn into our
    // own multisampled framebuffer and resolved into the window's; a context
    // that offers fewer gives what it has, one that offers none draws
    // without. -1: $STACKSLICE_MSAA=N if set, else 4 where the GPU draws and
    // none on a software rasteriser (llvmpipe, softpipe, SwiftShader), which
    // pays for every sample on the CPU.
    int msaaSamples = -1;
    // The post-processing's vignette ring: 1 drawn, 0 not; -1:
    // $STACKSLICE_VIGNETTE (0 or 1) if set, else drawn where the GPU draws
    // and not on a software rasteriser, where it costs about as much as
    // another full-screen layer (the colour grade is drawn either way).
    int vignette = -1;
};

class SdlBackend : public Backend {
public:
    // Opens the window and the context; throws std::runtime_error with SDL's
    // reason when no window or GL context can be had.
    explicit SdlBackend(SdlBackendOptions options);
    ~SdlBackend() override;

    std::string_view Name() const override { return "sdl"; }
    // Samples per pixel the frame is drawn with (0: not multisampled).
    int MsaaSamples() const;
    // Whether post-processing draws the vignette ring (see `vignette` above).
    bool DrawsVignette() const;
    double BeginFrame(int targetFrameRate) override;
    void PollEvents(Runtime& runtime, InputState& input) override;
    void Render(Runtime& runtime) override;

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    std::vector<Resolution> Resolutions() const override;
    void SetResolution(int width, int height, bool fullScreen) override;
    bool FullScreen() const override;
    void SetFullScreen(bool fullScreen) override;
    bool OpenURL(const std::string& url) override;
    void SetTextInputActive(bool active) override;
    void Rumble(int controllerId, float strength, std::int64_t milliseconds) override;

    GlRenderer& GetRenderer() { return *_renderer; }
    // "OpenGL ES 3.2 Mesa ..." and the renderer's name.
    const std::string& GlDescription() const { return _glDescription; }
    bool AudioOpen() const { return _audio != nullptr; }
    // SDL's audio device, or null when none opened (the engine then mixes
    // into its headless device).
    AudioDevice* AudioOutput() override;

    // Frames presented so far, and when the first one was (steady clock).
    long long FramesPresented() const { return _presented; }
    std::chrono::steady_clock::time_point FirstPresent() const { return _firstPresent; }
    // Called after each present (the benchmark's timing hook).
    std::function<void(long long frame)> onPresented;
    // When set, drives the pointer in place of the mouse and touch (autoplay):
    // called at each poll with the driven state, whose events are then consumed.
    std::function<void(InputState&)> inputDriver;
    // Set once the asked-for screenshot was written, or why it was not
    // (the caller reports it: one line, where it knows the context).
    bool screenshotWritten = false;
    std::string screenshotError;

private:
    void CreateContext();
    void StartMultisampling(const std::string& renderer);
    void Shutdown();
    void OpenAudio();
    void WriteScreenshot();
    // PollEvents, by the kind of event.
    void ApplyApplicationEvent(const SDL_Event& e, Runtime& runtime, InputState& input);
    void ApplyKeyEvent(const SDL_Event& e, Runtime& runtime, InputState& input);
    void ApplyMouseEvent(const SDL_Event& e, InputState& input);
    void ApplyTouchEvent(const SDL_Event& e, InputState& input);
    void ApplyControllerDeviceEvent(const SDL_Event& e, InputState& input);
    void SampleControllers(InputState& input);

    SdlBackendOptions _options;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<GlRenderer> _renderer;
    std::unique_ptr<GlMultisampleTarget> _multisample;
    std::string _glDescription;
    struct OpenController {
        _SDL_GameController* controller;
        std::int32_t instance;  // SDL's joystick instance id
        int slot;               // in InputState::controllers
    };
    std::vector<OpenController> _controllers;
    std::unique_ptr<SdlAudioDevice> _audio;

    std::chrono::steady_clock::time_point _lastFrame{}, _nextFrame{}, _firstPresent{};
    bool _firstFrame = true;
    long long _presented = 0;
    InputState _driven;  // the pointer an inputDriver sets
    long long _frame = 0;
    // The pointer: the first touch while one is down, else the mouse.
    long long _touchFinger = -1;
    bool _mouseHeld = false;
    Vector2 _pointer{0, 0};
    // This poll's drawable size and drawable pixels per window point.
    int _drawableWidth = 1, _drawableHeight = 1;
    Vector2 _pixelsPerPoint{1, 1};
    bool _fullScreen = false;
};

}  // namespace Engine
