/*
 * Runs the window, the GL context, input, pacing and sound output on top of SDL. The constructor
 * starts SDL, creates window and context, then the renderer and, if asked, the audio device;
 * Shutdown takes them down while what they depend on still exists. A frame goes through
 * BeginFrame, which waits and returns the time step, PollEvents, which turns SDL events into
 * InputState, and Render, which draws, takes a screenshot if due and swaps. PollEvents refreshes
 * the drawable size and the points-to-pixels scale that the mouse and touch handlers read.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <utility>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "engine/audio/AudioDecoder.h"
#include "engine/backend/sdl/GlApi.h"
#include "engine/backend/sdl/GlMultisampleTarget.h"
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SoftwareRasteriser.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

namespace {

// Uses offsets within a run, so KeyCode must keep letters, digits, function keys and keypad 1-9
// consecutive, as SDL does: SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2. SDL puts keypad 0
// after 9, which is why it is mapped singly below. Keys not listed give None.
KeyCode FromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return KeyCode(int(KeyCode::Keypad1) + (key - SDLK_KP_1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_MINUS: return KeyCode::Minus;
        case SDLK_EQUALS: return KeyCode::Equals;
        case SDLK_COMMA: return KeyCode::Comma;
        case SDLK_PERIOD: return KeyCode::Period;
        case SDLK_SLASH: return KeyCode::Slash;
        case SDLK_BACKSLASH: return KeyCode::Backslash;
        case SDLK_SEMICOLON: return KeyCode::Semicolon;
        case SDLK_QUOTE: return KeyCode::Quote;
        case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
        case SDLK_BACKQUOTE: return KeyCode::BackQuote;
        default: return KeyCode::None;
    }
}

// SDL's game controller buttons in our order.
constexpr SDL_GameControllerButton kSdlButtons[ControllerButtonCount] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
// Indexed by ControllerAxis in SampleControllers, so the order must match that enum.
constexpr SDL_GameControllerAxis kSdlAxes[ControllerAxisCount] = {
    SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};

// SDL unloads the GL libraries when it quits; Mesa's driver leaves memory
// behind when unloaded, which leak checkers then report from an "unknown
// module". Once a context exists, every library then loaded (the GL driver
// among them) stays loaded for the life of the process, as it would until
// exit anyway; that keeps those reports out and makes a second window start
// faster.
void KeepLoadedLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            // RTLD_NOLOAD loads nothing new and only lets RTLD_NODELETE be added to a library
            // already in memory. Entries without an absolute path, such as the main program's
            // empty name, are skipped.
            if (info->dlpi_name && info->dlpi_name[0] == '/') dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// One kind of context for CreateContext to try; name appears in the failure text.
struct ContextKind {
    bool es;
    int major, minor;
    const char* name;
};

}  // namespace

SdlBackend::SdlBackend(SdlBackendOptions options) : _options(std::move(options)) {
    // Touches drive the pointer themselves; no synthetic mouse events from
    // touches, nor touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Mesa's software rasteriser starts a thread per core by default; for one
    // 720 x 1280 frame at 30 frames a second, waking them all costs about
    // twice the CPU time the drawing does. One rasteriser thread keeps it
    // beside the game loop. Hardware drivers ignore this; a value set in the
    // environment wins.
    setenv("LP_NUM_THREADS", "1", 0);
    // Video is required, so failure throws; controllers below are optional and their failure is
    // only logged.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no video: SDL did not start (") + SDL_GetError() + ")");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Info("no game controllers: {}", SDL_GetError());
    // Text input is off until an input field takes the focus (on a phone
    // it would show the on-screen keyboard).
    SDL_StopTextInput();
    // A constructor that throws gets no destructor call, so what is already open has to be closed
    // by hand before the exception goes on.
    try {
        CreateContext();
    } catch (...) {
        Shutdown();
        throw;
    }
    AudioDecoders::SetWavDecoder(&SdlDecodeWav);
    if (_options.openAudio) OpenAudio();
}

SdlBackend::~SdlBackend() { Shutdown(); }

// Copes with a half-finished start, since the constructor also calls it: handles are checked or
// may be empty. GL objects go before the context, and the context before its window, with SDL_Quit
// last because the closing calls above need SDL running.
void SdlBackend::Shutdown() {
    _renderer.reset();  // while its context is current
    _multisample.reset();
    _audio.reset();
    AudioDecoders::SetWavDecoder(nullptr);
    for (const OpenController& c : _controllers) SDL_GameControllerClose(c.controller);
    _controllers.clear();
    if (_context) SDL_GL_DeleteContext(_context);
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    // Clears the function table, so that objects destroyed later, such as GlSkinnedMeshes, see
    // null entries instead of calling into a context that is gone.
    Gl::Current() = Gl::Api{};
    SDL_Quit();
}

// Tries the context kinds in turn and keeps the first whose functions load. Failures collect in
// reasons, joined by "; ", and are thrown only if no kind works.
void SdlBackend::CreateContext() {
    std::vector<ContextKind> kinds{{true, 3, 0, "OpenGL ES 3.0"}, {false, 3, 3, "OpenGL 3.3 core"}};
    // ES is tried first unless STACKSLICE_GL is exactly "core"; the other kind stays as the
    // fallback.
    if (const char* pick = std::getenv("STACKSLICE_GL"); pick && std::strcmp(pick, "core") == 0)
        std::swap(kinds[0], kinds[1]);
    std::string reasons;
    for (const ContextKind& k : kinds) {
        // Attributes must be set before the window is created, since they choose its pixel format;
        // resetting them keeps one attempt from influencing the next.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // sprite masks
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                                   _options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            reasons += std::string(reasons.empty() ? "" : "; ") + k.name + ": " + SDL_GetError();
            continue;
        }
        _context = SDL_GL_CreateContext(_window);
        if (_context) {
            std::string missing;
            // Success leaves the loop with both _window and _context set; otherwise both are
            // destroyed so the next kind starts with a new window.
            if (Gl::Current().Load(k.es, &SDL_GL_GetProcAddress, missing)) break;
            reasons += std::string(reasons.empty() ? "" : "; ") + k.name + ": no " + missing;
            SDL_GL_DeleteContext(_context);
            _context = nullptr;
        } else {
            reasons += std::string(reasons.empty() ? "" : "; ") + k.name + ": " + SDL_GetError();
        }
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (!_context) throw std::runtime_error("no OpenGL context (" + reasons + ")");
    KeepLoadedLibrariesLoaded();
    SDL_GL_SetSwapInterval(_options.vsync ? 1 : 0);
    auto& gl = Gl::Current();
    const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    _glDescription = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    // Must precede the depth slice choice, which asks MsaaSamples for the outcome.
    StartMultisampling(renderer ? renderer : "");
    _renderer = std::make_unique<GlRenderer>();
    _renderer->Init(_options.contentDir);
    // A software rasteriser fills the depth buffer at every clear; moving to
    // a nearer slice of the depth range costs nothing. Only while every frame
    // draws into the same depth buffer (no multisampled target).
    const bool software = IsSoftwareRasteriser(renderer ? renderer : "");
    _renderer->SetDepthSlices(software && MsaaSamples() <= 1);
    // The vignette ring costs a software rasteriser about as much as another
    // full-screen layer: left out there unless asked for.
    _renderer->SetVignette(VignetteWanted(_options.vignette, software));
    // Mentioned only when a hardware renderer would have drawn the vignette with the same options,
    // so the software rasteriser is the cause.
    if (software && !_renderer->Vignette() && VignetteWanted(_options.vignette, false))
        _glDescription += ", no vignette on a software rasteriser (STACKSLICE_VIGNETTE=1 draws it)";
}

bool SdlBackend::DrawsVignette() const { return _renderer && _renderer->Vignette(); }

// A negative option means choose here: a non-empty STACKSLICE_MSAA decides, else 0 on a software
// rasteriser and 4 elsewhere. Text that is not a number reads as 0, and 0 or 1 means no
// multisampling.
void SdlBackend::StartMultisampling(const std::string& renderer) {
    int samples = _options.msaaSamples;
    if (samples < 0) {
        const char* env = std::getenv("STACKSLICE_MSAA");
        samples = env && *env ? std::atoi(env) : IsSoftwareRasteriser(renderer) ? 0 : 4;
    }
    if (samples <= 1) return;
    _multisample = std::make_unique<GlMultisampleTarget>();
    std::string why;
    if (!_multisample->Start(samples, why)) Log::Info("no multisampling ({}): edges draw aliased", why);
    // Asks for the count in force, which Start may have failed to provide, rather than the
    // requested one.
    if (MsaaSamples() > 1) _glDescription += ", " + std::to_string(MsaaSamples()) + "x multisampled";
}

int SdlBackend::MsaaSamples() const { return _multisample ? _multisample->Samples() : 0; }

// Sound is optional: on failure _audio stays null, which AudioOutput then returns and PollEvents
// checks for.
void SdlBackend::OpenAudio() {
    std::string why;
    _audio = SdlAudioDevice::Open(why);
    if (!_audio) Log::Info("no audio device ({}): the game goes on without sound", why.empty() ? "none found" : why);
}

AudioDevice* SdlBackend::AudioOutput() { return _audio.get(); }

// Waits until the next frame is due and returns the seconds since the last one. A fixed step
// returns at once, without waiting or reading the clock.
double SdlBackend::BeginFrame(int targetFrameRate) {
    using clock = std::chrono::steady_clock;
    if (_options.fixedStep > 0) return _options.fixedStep;
    // A suspended application draws at most a few frames a second.
    if (const Runtime* r = Runtime::TryCurrent(); r && r->ApplicationPaused()) targetFrameRate = 10;
    auto now = clock::now();
    if (_firstFrame) {
        _firstFrame = false;
        _lastFrame = _nextFrame = now;
        // There is no earlier frame to measure from, so a nominal step is returned: 1/30 for a
        // target of 30, 1/60 without a target.
        return targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / 60.0;
    }
    if (targetFrameRate > 0) {
        const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
        // The deadline advances by whole periods instead of from now, so small delays do not add
        // up. At 30 a second, a frame arriving 50 ms after the last deadline has passed its 33.3
        // ms mark, yet 66.7 is still ahead, so the schedule stays; at 80 ms it restarts.
        _nextFrame += period;
        // Far behind (a stall, a breakpoint): start the schedule again rather than rush.
        if (_nextFrame + period < now) _nextFrame = now;
        if (_nextFrame > now) std::this_thread::sleep_until(_nextFrame);
        now = clock::now();
    }
    const double dt = std::chrono::duration<double>(now - _lastFrame).count();
    _lastFrame = now;
    return dt;
}

// Rebuilds the per-frame input from SDL's queue: clears what belongs to one frame, applies events
// one by one, then stores the resulting pointer and controller state.
void SdlBackend::PollEvents(Runtime& runtime, InputState& input) {
    // Window points to drawable pixels, for the mouse (fingers come as 0..1).
    int winW = 1, winH = 1;
    SDL_GetWindowSize(_window, &winW, &winH);
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    // A 400-point window with an 800-pixel drawable gives 2; a zero window size falls back to 1 to
    // avoid dividing by it.
    _pixelsPerPoint = {winW > 0 ? float(_drawableWidth) / float(winW) : 1.0f,
                       winH > 0 ? float(_drawableHeight) / float(winH) : 1.0f};

    // Presses, releases and wheel turns belong to the frame that polls them.
    input.pointerEvents.clear();
    input.keyEvents.clear();
    input.textInput.clear();
    input.scrollDelta = {0, 0};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Mouse and finger make one pointer, so an edge is recorded when the combined state
        // changes. Comparing around each event keeps a quick tap: down and up in one poll give
        // Down then Up, though pointerHeld ends false.
        const bool heldBefore = _touchFinger >= 0 || _mouseHeld;
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
            case SDL_WINDOWEVENT: ApplyApplicationEvent(e, runtime, input); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
            case SDL_TEXTINPUT: ApplyKeyEvent(e, runtime, input); break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEWHEEL: ApplyMouseEvent(e, input); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: ApplyTouchEvent(e, input); break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED: ApplyControllerDeviceEvent(e, input); break;
            default: break;
        }
        const bool heldNow = _touchFinger >= 0 || _mouseHeld;
        if (heldNow != heldBefore) input.pointerEvents.push_back(heldNow ? ButtonEvent::Down : ButtonEvent::Up);
    }
    // The sound pauses with the application (in the background, minimised).
    if (_audio) _audio->SetPaused(runtime.ApplicationPaused());
    input.pointerPosition = _pointer;
    input.pointerHeld = _touchFinger >= 0 || _mouseHeld;
    // The driver replaces only the pointer; keys, text and scrolling still come from SDL. _driven
    // persists between polls, and taking its events by exchange empties them so that none is
    // delivered twice.
    if (inputDriver) {
        inputDriver(_driven);
        input.pointerPosition = _driven.pointerPosition;
        input.pointerHeld = _driven.pointerHeld;
        input.pointerEvents = std::exchange(_driven.pointerEvents, {});
    }
    SampleControllers(input);
}

void SdlBackend::ApplyApplicationEvent(const SDL_Event& e, Runtime& runtime, InputState& input) {
    switch (e.type) {
        case SDL_QUIT: runtime.Quit(); break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: runtime.SetApplicationPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: runtime.SetApplicationPaused(false); break;
        case SDL_WINDOWEVENT:
            // Events of a window made and closed while choosing the context
            // (one whose context kind failed) do not count.
            if (_window && e.window.windowID != 0 && e.window.windowID != SDL_GetWindowID(_window)) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: runtime.SetApplicationPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: runtime.SetApplicationPaused(false); break;
                // A key let go while another window has the focus sends no key-up here, so it
                // would stay held.
                case SDL_WINDOWEVENT_FOCUS_LOST: input.ReleaseAllKeys(); break;
                // A finger on the screen keeps the pointer present even when the mouse leaves.
                case SDL_WINDOWEVENT_LEAVE: input.pointerPresent = _touchFinger >= 0; break;
                case SDL_WINDOWEVENT_ENTER: input.pointerPresent = true; break;
                default: break;
            }
            break;
        default: break;
    }
}

void SdlBackend::ApplyKeyEvent(const SDL_Event& e, Runtime& runtime, InputState& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeat is dropped before the shortcuts too, so holding F11 switches full screen
            // once.
            if (e.key.repeat != 0) break;
            if (e.key.keysym.sym == SDLK_F11) SetFullScreen(!_fullScreen);
            if (e.key.keysym.sym == SDLK_F3) {
                auto& world = runtime.GetService<RenderWorld>();
                world.debugVisible = !world.debugVisible;
            }
            input.PressKey(FromSdl(e.key.keysym.sym));
            break;
        case SDL_KEYUP: input.ReleaseKey(FromSdl(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT: input.textInput += e.text.text; break;
        default: break;
    }
}

void SdlBackend::ApplyMouseEvent(const SDL_Event& e, InputState& input) {
    // SDL counts y downwards from the top in window points; the pointer is kept in pixels from the
    // bottom. With height 1280 and scale 2, y 100 becomes 1280 - 200 = 1080.
    auto fromWindow = [&](int x, int y) {
        return Vector2(float(x) * _pixelsPerPoint.x, float(_drawableHeight) - float(y) * _pixelsPerPoint.y);
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (_touchFinger < 0) {
                _pointer = fromWindow(e.motion.x, e.motion.y);
                input.pointerSource = PointerSource::Mouse;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _touchFinger < 0) {
                _mouseHeld = e.type == SDL_MOUSEBUTTONDOWN;
                _pointer = fromWindow(e.button.x, e.button.y);
                input.pointerSource = PointerSource::Mouse;
            } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                // Only the left button changes the pointer's state; right and middle count as
                // keys.
                const KeyCode k = e.button.button == SDL_BUTTON_RIGHT ? KeyCode::Mouse1 : KeyCode::Mouse2;
                if (e.type == SDL_MOUSEBUTTONDOWN) input.PressKey(k);
                else input.ReleaseKey(k);
            }
            break;
        case SDL_MOUSEWHEEL: {
            // With "natural scrolling" the system reports the turn reversed.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.scrollDelta += Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip;
            break;
        }
        default: break;
    }
}

// The first finger down owns the pointer until it lifts; other fingers do not move it, nor take
// over when it goes. SDL gives positions as 0..1 from the top, so y 0.25 at height 1280 becomes
// 960.
void SdlBackend::ApplyTouchEvent(const SDL_Event& e, InputState& input) {
    const auto finger = (long long)e.tfinger.fingerId;
    const Vector2 at{e.tfinger.x * float(_drawableWidth), (1.0f - e.tfinger.y) * float(_drawableHeight)};
    switch (e.type) {
        case SDL_FINGERDOWN:
            input.pointerSource = PointerSource::Touch;
            if (_touchFinger < 0) {
                _touchFinger = finger;
                _pointer = at;
            }
            break;
        case SDL_FINGERMOTION:
            if (finger == _touchFinger) _pointer = at;
            break;
        case SDL_FINGERUP:
            if (finger == _touchFinger) {
                _pointer = at;
                _touchFinger = -1;
            }
            break;
        default: break;
    }
}

// SDL's which field is a device index when a controller is added but an instance id when it is
// removed, so the instance id is looked up and stored on opening to find the entry again.
void SdlBackend::ApplyControllerDeviceEvent(const SDL_Event& e, InputState& input) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            const char* name = SDL_GameControllerName(c);
            const int slot = input.ConnectController(name ? name : "");
            _controllers.push_back({c, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)), slot});
        }
        return;
    }
    for (auto it = _controllers.begin(); it != _controllers.end(); ++it)
        if (it->instance == e.cdevice.which) {
            input.DisconnectController(it->slot);
            SDL_GameControllerClose(it->controller);
            // Erasing invalidates the iterator, so the function must return at once.
            _controllers.erase(it);
            return;
        }
}

void SdlBackend::SampleControllers(InputState& input) {
    // The held state at the end of the poll. Sticks read with y up.
    SDL_GameControllerUpdate();
    for (const OpenController& oc : _controllers) {
        ControllerState* state = input.Controller(oc.slot);
        if (!state) continue;
        for (int b = 0; b < ControllerButtonCount; ++b)
            state->SetButton(ControllerButton(b), SDL_GameControllerGetButton(oc.controller, kSdlButtons[b]) != 0);
        for (int a = 0; a < ControllerAxisCount; ++a) {
            // SDL's range is -32768..32767, so the lowest value gives about -1.00003 and needs the
            // clamp below. Triggers run from 0 to 1.
            float v = float(SDL_GameControllerGetAxis(oc.controller, kSdlAxes[a])) / 32767.0f;
            if (ControllerAxis(a) == ControllerAxis::LeftY || ControllerAxis(a) == ControllerAxis::RightY) v = -v;
            state->SetAxis(ControllerAxis(a), std::clamp(v, -1.0f, 1.0f));
        }
    }
}

// A negative id shakes all controllers. Strength is clamped to 0..1 and drives both motors alike,
// with 0.5 giving 32767 of 65535; the length is held to at most a minute.
void SdlBackend::Rumble(int controllerId, float strength, std::int64_t milliseconds) {
    const auto level = Uint16(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    const auto length = Uint32(std::clamp<std::int64_t>(milliseconds, 0, 60000));
    for (const OpenController& c : _controllers)
        if (controllerId < 0 || controllerId == c.slot) SDL_GameControllerRumble(c.controller, level, level, length);
}

// Order matters: draw, resolve the multisampled image, take the screenshot, then swap, because the
// back buffer's content is undefined after a swap.
void SdlBackend::Render(Runtime& runtime) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    std::string why;
    const bool multisampled = MsaaSamples() > 1 && _multisample->Begin(w, h, why);
    if (!why.empty()) Log::Info("no multisampling ({}): edges draw aliased", why);
    _renderer->Render(runtime, w, h);
    // Resolved into the window's framebuffer, which screenshots read and the swap shows.
    if (multisampled) _multisample->Resolve();
    ++_frame;
    // _frame has already been raised for this frame, and testing for equality makes the screenshot
    // happen at one frame only.
    if (!_options.screenshotPath.empty() && _frame == _options.screenshotFrame) WriteScreenshot();
    // Swapping a window flushes its drawing; swapping the offscreen driver's
    // pbuffer does nothing, and the rasteriser would then drop the frame at
    // the next clear. Flush, so every frame is really drawn.
    Gl::Current().Flush();
    SDL_GL_SwapWindow(_window);
    if (_presented++ == 0) _firstPresent = std::chrono::steady_clock::now();
    if (onPresented) onPresented(_presented);
}

void SdlBackend::WriteScreenshot() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    auto& gl = Gl::Current();
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows go bottom-up, PNG rows top-down; the image is opaque.
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t row = std::size_t(w) * 4;
    // With three rows, output row 0 takes GL row 2, row 1 stays and row 2 takes row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.data() + std::size_t(y) * row, pixels.data() + std::size_t(h - 1 - y) * row, row);
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    // Written beside the target and renamed, so a failed write leaves no half file.
    const auto target = _options.screenshotPath;
    auto temp = target;
    temp += ".part";
    if (!stbi_write_png(temp.string().c_str(), w, h, 4, flipped.data(), int(row))) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        screenshotError = "cannot write " + target.string();
        return;
    }
    std::error_code ec;
    // The error_code form reports failure without throwing, so the temporary file can still be
    // removed.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        screenshotError = "cannot move it to " + target.string() + " (" + ec.message() + ")";
        return;
    }
    screenshotWritten = true;
}

// Asks SDL at each call and answers in drawable pixels, which can exceed the window's size in
// points on a high-density display.
int SdlBackend::ScreenWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int SdlBackend::ScreenHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

std::vector<Resolution> SdlBackend::Resolutions() const {
    std::vector<Resolution> out;
    // SDL returns a negative index when it cannot tell the display; the first one is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(_window));
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        // An unknown refresh rate, reported as 0, counts as 60. SDL lists modes per pixel format
        // too, so the same size and rate can come up twice and is kept once.
        Resolution r{m.w, m.h, m.refresh_rate > 0 ? m.refresh_rate : 60};
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    // With no mode readable, the current drawable size stands in, so callers get at least one
    // entry.
    if (out.empty()) out.push_back({ScreenWidth(), ScreenHeight(), 60});
    return out;
}

// The size is applied while windowed. Full screen uses SDL's desktop kind, which keeps the
// display's mode, so width and height then describe the window to return to.
void SdlBackend::SetResolution(int width, int height, bool fullScreen) {
    SetFullScreen(false);
    SDL_SetWindowSize(_window, width, height);
    SetFullScreen(fullScreen);
}

bool SdlBackend::FullScreen() const { return _fullScreen; }

void SdlBackend::SetFullScreen(bool fullScreen) {
    // The flag changes only after a successful switch, so a refused one leaves FullScreen and the
    // F11 toggle as they were.
    if (SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) _fullScreen = fullScreen;
}

void SdlBackend::SetTextInputActive(bool active) {
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

bool SdlBackend::OpenURL(const std::string& url) {
    // Checked here too for callers that skip Application::OpenURL: the opener
    // gets the URL as one argument, and only web and mail links.
    if (!IsOpenableUrl(url)) {
        Log::Error("not opening '{}': only http, https and mailto links open", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
