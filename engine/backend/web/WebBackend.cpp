#include "engine/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/backend/sdl/GlApi.h"
#include "engine/backend/sdl/Renderer.h"
#include "engine/backend/web/WebAudioDevice.h"
#include "engine/backend/web/WebKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderWorld.h"

// clang-format off
EM_JS(void, stackslice_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(int, stackslice_open_url, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});
EM_JS(void, stackslice_files_written, (), {
    if (Module.stackSliceSyncFiles) Module.stackSliceSyncFiles();
});
// clang-format on

namespace Engine {

namespace {

WebBackend* Self(void* user) { return static_cast<WebBackend*>(user); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    using E = WebBackend::PageEvent;
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    const E::Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? E::PointerDown
                         : type == EMSCRIPTEN_EVENT_MOUSEUP ? E::PointerUp
                                                            : E::PointerMove;
    Self(user)->Queue({kind, float(e->targetX), float(e->targetY)});
    return kind != E::PointerMove;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    using E = WebBackend::PageEvent;
    const E::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? E::TouchStart
                         : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? E::TouchMove
                                                              : E::TouchEnd;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) Self(user)->Queue({kind, float(t.targetX), float(t.targetY), (long long)t.identifier});
    }
    // Handled: no page scrolling or zooming, and no mouse events made from the touch.
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    using E = WebBackend::PageEvent;
    const std::string name = WebKeyName(e->key, e->code);
    if (name.empty()) return EM_FALSE;
    Self(user)->Queue({type == EMSCRIPTEN_EVENT_KEYDOWN ? E::KeyDown : E::KeyUp, 0, 0, 0, name, bool(e->repeat)});
    // Typed text: one character, not a shortcut.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->ctrlKey && !e->metaKey && !e->altKey && IsTypedCharacter(e->key))
        Self(user)->Queue({E::Text, 0, 0, 0, e->key});
    // Keys that would scroll the page or leave it stay with the game.
    return WebKeyKeptFromPage(name);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    // A hidden tab gets no animation frames: suspend now, not at the next frame.
    using E = WebBackend::PageEvent;
    Self(user)->Queue({e->hidden ? E::Hidden : E::Shown});
    if (Runtime* r = Runtime::TryCurrent()) r->SetApplicationPaused(e->hidden);
    if (WebAudioDevice* audio = static_cast<WebAudioDevice*>(Self(user)->AudioOutput())) audio->SetPaused(e->hidden);
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    Self(user)->Queue({WebBackend::PageEvent::Blur});
    return EM_FALSE;
}

}  // namespace

WebBackend::WebBackend(WebBackendOptions options) : _options(std::move(options)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    _context = emscripten_webgl_create_context(_options.canvas.c_str(), &attributes);
    if (_context <= 0) throw std::runtime_error("no WebGL 2 context: the browser has WebGL 2 off or unsupported");
    emscripten_webgl_make_context_current(_context);
    std::string missing;
    if (!Gl::Current().Load(true, &emscripten_webgl_get_proc_address, missing))
        throw std::runtime_error("WebGL 2 lacks " + missing);
    auto& gl = Gl::Current();
    const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    _glDescription = std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
    UpdateCanvasSize();
    _renderer = std::make_unique<Renderer>();
    _renderer->Init(_options.contentDir);

    const char* canvas = _options.canvas.c_str();
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);

    if (_options.openAudio) {
        std::string why;
        _audio = WebAudioDevice::Open(why);
        if (!_audio) Log::Info("no audio ({}): the game goes on without sound", why);
    }
}

WebBackend::~WebBackend() {
    const char* canvas = _options.canvas.c_str();
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    _renderer.reset();  // while its context is current
    _audio.reset();
    Gl::Current() = Gl::Api{};
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

void WebBackend::UpdateCanvasSize() {
    // The canvas's drawing buffer follows its size on the page in device
    // pixels (sharp on high-density phone screens).
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(_options.canvas.c_str(), &cssW, &cssH);
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    const int w = std::max(1, int(std::lround(cssW * ratio)));
    const int h = std::max(1, int(std::lround(cssH * ratio)));
    if (w != _width || h != _height) {
        emscripten_set_canvas_element_size(_options.canvas.c_str(), w, h);
        _width = w;
        _height = h;
    }
    _cssToPixels = cssW > 0 ? double(w) / cssW : ratio;
}

double WebBackend::BeginFrame(int targetFrameRate) {
    if (_options.fixedStep > 0) return _options.fixedStep;
    const double now = emscripten_get_now() / 1000.0;
    const double dt = _lastFrame < 0 ? (targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / 60.0) : now - _lastFrame;
    _lastFrame = now;
    return dt;
}

void WebBackend::Apply(const PageEvent& e, Runtime& runtime, InputState& input) {
    const auto at = [&] { return Vector2(float(e.x * _cssToPixels), float(_height) - float(e.y * _cssToPixels)); };
    switch (e.kind) {
        case PageEvent::PointerMove:
            if (_touch < 0) {
                _pointer = at();
                input.pointerIsTouch = false;
                input.pointerPresent = true;
            }
            break;
        case PageEvent::PointerDown:
        case PageEvent::PointerUp:
            if (_touch < 0) {
                _mouseHeld = e.kind == PageEvent::PointerDown;
                _pointer = at();
                input.pointerIsTouch = false;
            }
            break;
        case PageEvent::TouchStart:
            // The first finger down drives the pointer until it lifts.
            if (_touch < 0) {
                _touch = e.id;
                _pointer = at();
                input.pointerIsTouch = true;
            }
            break;
        case PageEvent::TouchMove:
            if (e.id == _touch) _pointer = at();
            break;
        case PageEvent::TouchEnd:
            if (e.id == _touch) {
                _pointer = at();
                _touch = -1;
            }
            break;
        case PageEvent::KeyDown:
            if (!e.repeat) {
                if (e.key == "f11") SetFullScreen(!FullScreen());
                if (e.key == "f3") {
                    auto& world = runtime.GetService<RenderWorld>();
                    world.debugVisible = !world.debugVisible;
                }
                input.keyEvents.push_back({e.key, ButtonEvent::Down});
            }
            input.keysHeld.insert(e.key);
            break;
        case PageEvent::KeyUp:
            input.keyEvents.push_back({e.key, ButtonEvent::Up});
            input.keysHeld.erase(e.key);
            break;
        case PageEvent::Text: input.textInput += e.key; break;
        case PageEvent::Blur:
            // Keys released while the page had no focus never report it.
            input.keysHeld.clear();
            _mouseHeld = false;
            break;
        case PageEvent::Hidden:
        case PageEvent::Shown: break;  // applied when they happened
    }
}

void WebBackend::PollEvents(Runtime& runtime, InputState& input) {
    UpdateCanvasSize();
    input.pointerEvents.clear();
    input.keyEvents.clear();
    input.textInput.clear();
    for (const PageEvent& e : _events) {
        const bool heldBefore = _touch >= 0 || _mouseHeld;
        Apply(e, runtime, input);
        const bool heldNow = _touch >= 0 || _mouseHeld;
        if (heldNow != heldBefore) input.pointerEvents.push_back(heldNow ? ButtonEvent::Down : ButtonEvent::Up);
    }
    _events.clear();
    if (_audio) _audio->SetPaused(runtime.ApplicationPaused());
    input.pointerPosition = _pointer;
    input.pointerHeld = _touch >= 0 || _mouseHeld;
    if (inputDriver) {
        inputDriver(_driven);
        input.pointerPosition = _driven.pointerPosition;
        input.pointerHeld = _driven.pointerHeld;
        input.pointerEvents = std::exchange(_driven.pointerEvents, {});
    }
    input.controllers.clear();
    if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
        for (int i = 0, n = emscripten_get_num_gamepads(); i < n; ++i) {
            EmscriptenGamepadEvent pad;
            if (emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected)
                input.controllers.emplace_back(pad.id[0] ? pad.id : "controller");
        }
    }
}

void WebBackend::Render(Runtime& runtime) {
    _renderer->Render(runtime, _width, _height);
    // The browser shows the frame when this animation frame's callback returns.
    ++_presented;
    if (onPresented) onPresented(_presented);
}

bool WebBackend::Screenshot(const std::filesystem::path& file, std::string& error) {
    const int w = _width, h = _height;
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    auto& gl = Gl::Current();
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t row = std::size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.data() + std::size_t(y) * row, pixels.data() + std::size_t(h - 1 - y) * row, row);
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(file.string().c_str(), w, h, 4, flipped.data(), int(row))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

std::vector<Resolution> WebBackend::Resolutions() const { return {{_width, _height, 60}}; }

void WebBackend::SetResolution(int, int, bool fullScreen) { SetFullScreen(fullScreen); }

bool WebBackend::FullScreen() const {
    EmscriptenFullscreenChangeEvent status;
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen;
}

void WebBackend::SetFullScreen(bool fullScreen) {
    if (fullScreen == FullScreen()) return;
    // Browsers allow full screen only in answer to a touch or key: deferred
    // to the next one when asked for at another time.
    if (fullScreen) emscripten_request_fullscreen(_options.canvas.c_str(), EM_TRUE);
    else emscripten_exit_fullscreen();
}

bool WebBackend::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("not opening '{}': only http, https and mailto links open", url);
        return false;
    }
    return stackslice_open_url(url.c_str()) != 0;
}

void WebBackend::Vibrate(std::int64_t milliseconds, int) {
    stackslice_vibrate(int(std::clamp<std::int64_t>(milliseconds, 0, 10000)));
}

void WebBackend::CancelVibration() { stackslice_vibrate(0); }

AudioDevice* WebBackend::AudioOutput() { return _audio.get(); }

void WebBackend::FilesWritten() { stackslice_files_written(); }

}  // namespace Engine
