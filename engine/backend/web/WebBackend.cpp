/*
 * Runs the engine inside a web page: it creates the WebGL 2 context, takes the page's input, and
 * reaches sound, full screen and vibration through browser calls. The event callbacks queue
 * PageEvents, which PollEvents applies in order to the InputState once a frame before it reads the
 * gamepads. Only a change of tab visibility acts at once. PollEvents also refreshes the canvas
 * size that Render draws with and the scale that turns page coordinates into pixels, so it belongs
 * before Render in a frame.
 */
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
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/backend/sdl/SoftwareRasteriser.h"
#include "engine/backend/web/WebAudioDevice.h"
#include "engine/backend/web/WebKeys.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderWorld.h"

// clang-format off
EM_JS(void, stackslice_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(int, stackslice_open_url, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});
// A phone's vibrator: desktop browsers have the call but nothing to shake.
EM_JS(int, stackslice_has_vibrator, (), {
    return typeof navigator.vibrate === "function" && navigator.maxTouchPoints > 0 ? 1 : 0;
});
// The renderer's own name where the browser tells it: most say only
// "WebKit WebGL" for GL_RENDERER. The canvas's context is the one made here.
EM_JS(void, stackslice_unmasked_renderer, (const char* canvas, char* out, int size), {
    var c = document.querySelector(UTF8ToString(canvas));
    var gl = c && c.getContext("webgl2");
    var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    stringToUTF8(info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "", out, size);
});
// The page may supply stackSliceSyncFiles on Module; without it this does nothing.
EM_JS(void, stackslice_files_written, (), {
    if (Module.stackSliceSyncFiles) Module.stackSliceSyncFiles();
});
// clang-format on

namespace Engine {

namespace {

// `user` is the pointer Listen registered, so the backend must outlive its callbacks.
WebBackend* Self(void* user) { return static_cast<WebBackend*>(user); }

void QueueKey(void* user, bool down, KeyCode key) {
    WebBackend::PageEvent e{down ? WebBackend::PageEvent::KeyDown : WebBackend::PageEvent::KeyUp};
    e.key = key;
    Self(user)->Queue(std::move(e));
}

// Queues the left button and moves as pointer events, in CSS pixels relative to the canvas.
// Returning true keeps the browser's own action from happening; moves return false and stay
// available to the page.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    using E = WebBackend::PageEvent;
    // The type is tested first because the button field means nothing for a move.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) {
        // Right and middle buttons are keys (Mouse1, Mouse2).
        if (e->button != 1 && e->button != 2) return EM_FALSE;
        // The browser numbers the middle button 1 and the right one 2, so right becomes Mouse1 and
        // middle Mouse2.
        QueueKey(user, type == EMSCRIPTEN_EVENT_MOUSEDOWN, e->button == 2 ? KeyCode::Mouse1 : KeyCode::Mouse2);
        return EM_TRUE;
    }
    const E::Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? E::PointerDown
                         : type == EMSCRIPTEN_EVENT_MOUSEUP ? E::PointerUp
                                                            : E::PointerMove;
    Self(user)->Queue({kind, float(e->targetX), float(e->targetY)});
    return kind != E::PointerMove;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    // The page's deltas already point the way the player scrolled (the
    // browser applies "natural scrolling"); a notch is about 100 pixels or 3 lines.
    const double perNotch = e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : e->deltaMode == DOM_DELTA_LINE ? 3.0 : 1.0;
    // The page counts downwards as positive and the engine upwards: a deltaY of 100 pixels becomes
    // -1. In page mode one page counts as one notch.
    Self(user)->Queue({WebBackend::PageEvent::Wheel, float(e->deltaX / perNotch), float(-e->deltaY / perNotch)});
    // Handled: the page itself does not scroll.
    return EM_TRUE;
}

// A cancelled touch arrives here too and counts as TouchEnd, so a finger the browser takes over
// does not stay held.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    using E = WebBackend::PageEvent;
    const E::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? E::TouchStart
                         : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? E::TouchMove
                                                              : E::TouchEnd;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that merely rest on the screen, so the unchanged ones are
        // skipped. The identifier lets Apply follow one finger through its events.
        if (t.isChanged) Self(user)->Queue({kind, float(t.targetX), float(t.targetY), (long long)t.identifier});
    }
    // Handled: no page scrolling or zooming, and no mouse events made from the touch.
    return EM_TRUE;
}

// One press can queue two events: a KeyDown from `code`, the place on the keyboard, and a Text
// from `key`, the character the layout gives it.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    using E = WebBackend::PageEvent;
    const KeyCode key = WebKeyCode(e->code);
    // Repeats are not presses; the typed text still repeats.
    if (key != KeyCode::None && !e->repeat) QueueKey(user, type == EMSCRIPTEN_EVENT_KEYDOWN, key);
    // Typed text: one character, not a shortcut.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->ctrlKey && !e->metaKey && !e->altKey && IsTypedCharacter(e->key)) {
        E text{E::Text};
        text.text = e->key;
        Self(user)->Queue(std::move(text));
    }
    // Keys that would scroll the page or leave it stay with the game.
    return WebKeyKeptFromPage(key);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    // A hidden tab gets no animation frames: suspend now, not at the next frame.
    if (Runtime* r = Runtime::TryCurrent()) r->SetApplicationPaused(e->hidden);
    // The cast holds because the constructor stores nothing but a WebAudioDevice. PollEvents sets
    // the pause again from the runtime once frames resume.
    if (WebAudioDevice* audio = static_cast<WebAudioDevice*>(Self(user)->AudioOutput())) audio->SetPaused(e->hidden);
    return EM_FALSE;
}

// Queued rather than applied, so the release comes after key presses that arrived before it.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    Self(user)->Queue({WebBackend::PageEvent::Blur});
    return EM_FALSE;
}

// Connects the page's events on the canvas and the window to `self`, or,
// with null, disconnects them all.
void Listen(const char* canvas, WebBackend* self) {
    const bool on = self != nullptr;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousedown_callback(canvas, self, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(canvas, self, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(canvas, self, EM_TRUE, on ? OnMouse : nullptr);
    emscripten_set_wheel_callback(canvas, self, EM_TRUE, on ? OnWheel : nullptr);
    emscripten_set_touchstart_callback(canvas, self, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(canvas, self, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(canvas, self, EM_TRUE, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, on ? OnTouch : nullptr);
    // Keys are taken from the window because a canvas gets them only while it has the focus.
    emscripten_set_keydown_callback(window, self, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_keyup_callback(window, self, EM_TRUE, on ? OnKey : nullptr);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, on ? OnVisibility : nullptr);
    emscripten_set_blur_callback(window, self, EM_TRUE, on ? OnBlur : nullptr);
}

}  // namespace

// Throws when there is no usable WebGL 2, since nothing can be drawn without it. Missing sound is
// merely logged, and _audio stays null.
WebBackend::WebBackend(WebBackendOptions options) : _options(std::move(options)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas: the page behind never shows through, whatever alpha the drawing leaves.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;  // sprite masks
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    _context = emscripten_webgl_create_context(_options.canvas.c_str(), &attributes);
    if (_context <= 0) throw std::runtime_error("no WebGL 2 context: the browser has WebGL 2 off or unsupported");
    // The context has to be current before the GL functions are loaded and before the renderer is
    // initialised.
    emscripten_webgl_make_context_current(_context);
    std::string missing;
    if (!Gl::Current().Load(true, &emscripten_webgl_get_proc_address, missing))
        throw std::runtime_error("WebGL 2 lacks " + missing);
    auto& gl = Gl::Current();
    const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    // Stays empty when the browser keeps the name to itself; GL_RENDERER is used then, and "?" if
    // that is null too.
    char unmasked[256] = {};
    stackslice_unmasked_renderer(_options.canvas.c_str(), unmasked, int(sizeof unmasked));
    const std::string name = unmasked[0] ? unmasked : renderer ? renderer : "?";
    _glDescription = std::string(version ? version : "?") + " on " + name;
    // Gives the canvas its real size before the renderer is set up.
    UpdateCanvasSize();
    _hasVibrator = stackslice_has_vibrator() != 0;
    _renderer = std::make_unique<GlRenderer>();
    _renderer->Init(_options.contentDir);
    // As in the window: no vignette ring on a software rasteriser (a browser
    // without a GPU draws WebGL with SwiftShader) unless asked for.
    const bool software = IsSoftwareRasteriser(name);
    _renderer->SetVignette(VignetteWanted(_options.vignette, software));
    // The note appears only where the software rasteriser is the reason: with the same option,
    // hardware would have had the vignette.
    if (software && !_renderer->Vignette() && VignetteWanted(_options.vignette, false))
        _glDescription += ", no vignette on a software rasteriser";

    // Comes after the renderer is ready, so no callback is registered if a step above throws.
    Listen(_options.canvas.c_str(), this);

    if (_options.openAudio) {
        std::string why;
        _audio = WebAudioDevice::Open(why);
        if (!_audio) Log::Info("no audio ({}): the game goes on without sound", why);
    }
}

WebBackend::~WebBackend() {
    // Goes first, so that no page event can reach a backend that is half torn down.
    Listen(_options.canvas.c_str(), nullptr);
    _renderer.reset();  // while its context is current
    _audio.reset();
    // Empties the shared function table, as its entries are of no use once the context is
    // destroyed.
    Gl::Current() = Gl::Api{};
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

// Called at construction and at the start of each PollEvents, so a resized or rotated page is
// picked up without a resize event.
void WebBackend::UpdateCanvasSize() {
    // The canvas's drawing buffer follows its size on the page in device
    // pixels (sharp on high-density phone screens).
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(_options.canvas.c_str(), &cssW, &cssH);
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    // 400 CSS pixels at a ratio of 2.5 give 1000. At least 1 pixel is kept, so a collapsed canvas
    // never has a zero size.
    const int w = std::max(1, int(std::lround(cssW * ratio)));
    const int h = std::max(1, int(std::lround(cssH * ratio)));
    // Setting a canvas's size clears it, even to the same value, so it is done only on a change.
    if (w != _width || h != _height) {
        emscripten_set_canvas_element_size(_options.canvas.c_str(), w, h);
        _width = w;
        _height = h;
    }
    // Taken from the rounded width, so pointer positions match the buffer: 333 CSS pixels at 1.5
    // round to 500, a factor of about 1.5015. A canvas of no width falls back to the plain ratio.
    _cssToPixels = cssW > 0 ? double(w) / cssW : ratio;
}

// Returns the frame's time step in seconds. A fixed step bypasses the clock altogether. The first
// timed frame has nothing to measure from, so it takes the target rate's step: 1/30 for 30, or
// 1/60 when no rate is set.
double WebBackend::BeginFrame(int targetFrameRate) {
    if (_options.fixedStep > 0) return _options.fixedStep;
    const double now = emscripten_get_now() / 1000.0;
    const double dt = _lastFrame < 0 ? (targetFrameRate > 0 ? 1.0 / targetFrameRate : 1.0 / 60.0) : now - _lastFrame;
    _lastFrame = now;
    return dt;
}

// Applies one event to the pointer state and the input. Pointer presses are not reported from
// here: PollEvents compares the held state around each call and makes the Down and Up events
// itself.
void WebBackend::Apply(const PageEvent& e, Runtime& runtime, InputState& input) {
    // Scales to buffer pixels and turns y upwards: on a canvas 1200 pixels high at a factor of 2,
    // a page y of 100 becomes 1000.
    const auto at = [&] { return Vector2(float(e.x * _cssToPixels), float(_height) - float(e.y * _cssToPixels)); };
    switch (e.kind) {
        case PageEvent::PointerMove:
            // While a finger drives the pointer, the mouse may not move it.
            if (_touch < 0) {
                _pointer = at();
                input.pointerSource = PointerSource::Mouse;
                input.pointerPresent = true;
            }
            break;
        case PageEvent::PointerDown:
        case PageEvent::PointerUp:
            if (_touch < 0) {
                _mouseHeld = e.kind == PageEvent::PointerDown;
                _pointer = at();
                input.pointerSource = PointerSource::Mouse;
            }
            break;
        case PageEvent::TouchStart:
            // The first finger down drives the pointer until it lifts.
            input.pointerSource = PointerSource::Touch;
            if (_touch < 0) {
                _touch = e.id;
                _pointer = at();
            }
            break;
        case PageEvent::TouchMove:
            if (e.id == _touch) _pointer = at();
            break;
        case PageEvent::TouchEnd:
            // Other fingers lifting change nothing. The final position is taken first, so the
            // release happens where the finger left the screen.
            if (e.id == _touch) {
                _pointer = at();
                _touch = -1;
            }
            break;
        case PageEvent::KeyDown:
            // F11 and F3 act here and still reach the game as ordinary key presses below.
            if (e.key == KeyCode::F11) SetFullScreen(!FullScreen());
            if (e.key == KeyCode::F3) {
                auto& world = runtime.GetService<RenderWorld>();
                world.debugVisible = !world.debugVisible;
            }
            input.PressKey(e.key);
            break;
        case PageEvent::KeyUp: input.ReleaseKey(e.key); break;
        case PageEvent::Text: input.textInput += e.text; break;
        case PageEvent::Wheel:
            input.scrollDelta += Vector2(e.x, e.y);
            break;
        case PageEvent::Blur:
            // Keys released while the page had no focus never report it.
            input.ReleaseAllKeys();
            // PollEvents notices this change and reports an Up, so a drag ends when the page loses
            // focus.
            _mouseHeld = false;
            break;
    }
}

// Brings the input up to date for one frame. What belongs to a single frame is cleared first; keys
// held down are kept until a release or a blur.
void WebBackend::PollEvents(Runtime& runtime, InputState& input) {
    UpdateCanvasSize();
    input.pointerEvents.clear();
    input.keyEvents.clear();
    input.textInput.clear();
    input.scrollDelta = {0, 0};
    for (const PageEvent& e : _events) {
        // Compared around each event rather than once a frame, so a click that starts and ends
        // between two frames still gives Down and Up. A second finger gives no second Down, since
        // the pointer is held already.
        const bool heldBefore = _touch >= 0 || _mouseHeld;
        Apply(e, runtime, input);
        const bool heldNow = _touch >= 0 || _mouseHeld;
        if (heldNow != heldBefore) input.pointerEvents.push_back(heldNow ? ButtonEvent::Down : ButtonEvent::Up);
    }
    _events.clear();
    // Repeating the same value costs nothing: SetPaused returns at once when the state is
    // unchanged.
    if (_audio) _audio->SetPaused(runtime.ApplicationPaused());
    input.pointerPosition = _pointer;
    input.pointerHeld = _touch >= 0 || _mouseHeld;
    if (inputDriver) {
        // A driver replaces the pointer alone; keys, text and wheel still come from the page.
        // _driven keeps its position and held state between frames, while its events are moved out
        // so that none is delivered twice.
        inputDriver(_driven);
        input.pointerPosition = _driven.pointerPosition;
        input.pointerHeld = _driven.pointerHeld;
        input.pointerEvents = std::exchange(_driven.pointerEvents, {});
    }
    PollGamepads(input);
}

void WebBackend::PollGamepads(InputState& input) {
    // Gamepads in the browser's standard layout: buttons 0-3 south, east,
    // west, north; 4, 5 shoulders; 6, 7 triggers; 8 back, 9 start; 10, 11
    // stick presses; 12-15 the pad; 16 guide. Axes: the sticks, y down.
    static constexpr ControllerButton kButtons[] = {
        ControllerButton::South,        ControllerButton::East,          ControllerButton::West,
        ControllerButton::North,        ControllerButton::LeftShoulder,  ControllerButton::RightShoulder,
        ControllerButton::Back /*6*/,   ControllerButton::Back /*7*/,    ControllerButton::Back,
        ControllerButton::Start,        ControllerButton::LeftStick,     ControllerButton::RightStick,
        ControllerButton::DPadUp,       ControllerButton::DPadDown,      ControllerButton::DPadLeft,
        ControllerButton::DPadRight,    ControllerButton::Guide};
    // The browser hands out gamepad state as a snapshot, which has to be taken before any pad is
    // read.
    const int count = emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS ? emscripten_get_num_gamepads() : 0;
    // Maps the browser's pad index to the engine's controller slot, with -1 for none. The list
    // never shrinks, so a pad whose index has dropped out of the count is still visited and
    // disconnected.
    if (int(_padSlots.size()) < count) _padSlots.resize(std::size_t(count), -1);
    for (int i = 0; i < int(_padSlots.size()); ++i) {
        EmscriptenGamepadEvent pad;
        const bool connected =
            i < count && emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected;
        int& slot = _padSlots[std::size_t(i)];
        if (!connected) {
            if (slot >= 0) input.DisconnectController(slot);
            slot = -1;
            continue;
        }
        // Connects a pad the first time it is seen; later frames reuse its slot.
        if (slot < 0) slot = input.ConnectController(pad.id);
        ControllerState* state = input.Controller(slot);
        if (!state) continue;
        // Entries 6 and 7 of the table just keep the later indices in line: the triggers are read
        // as axes below. Buttons past the table are ignored.
        for (int b = 0; b < pad.numButtons && b < int(std::size(kButtons)); ++b)
            if (b != 6 && b != 7) state->SetButton(kButtons[b], pad.digitalButton[b] != 0);
        // An axis the pad does not have reads as centred.
        auto axis = [&](int a) { return a < pad.numAxes ? float(pad.axis[a]) : 0.0f; };
        state->SetAxis(ControllerAxis::LeftX, std::clamp(axis(0), -1.0f, 1.0f));
        // Pushing the stick up gives -1 in the browser and +1 here.
        state->SetAxis(ControllerAxis::LeftY, std::clamp(-axis(1), -1.0f, 1.0f));
        state->SetAxis(ControllerAxis::RightX, std::clamp(axis(2), -1.0f, 1.0f));
        state->SetAxis(ControllerAxis::RightY, std::clamp(-axis(3), -1.0f, 1.0f));
        state->SetAxis(ControllerAxis::LeftTrigger, pad.numButtons > 6 ? float(pad.analogButton[6]) : 0.0f);
        state->SetAxis(ControllerAxis::RightTrigger, pad.numButtons > 7 ? float(pad.analogButton[7]) : 0.0f);
    }
}

void WebBackend::Render(Runtime& runtime) {
    _renderer->Render(runtime, _width, _height);
    // The browser shows the frame when this animation frame's callback returns.
    ++_presented;
    // Runs while the finished frame is still in the drawing buffer, so a Screenshot taken from
    // this callback can read it.
    if (onPresented) onPresented(_presented);
}

// Reads back the drawing buffer, which the browser may clear once it has shown the frame. Call it
// in the same animation frame as Render.
bool WebBackend::Screenshot(const std::filesystem::path& file, std::string& error) {
    const int w = _width, h = _height;
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
    auto& gl = Gl::Current();
    // Rows come without padding, as the size of `pixels` assumes.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<std::uint8_t> flipped(pixels.size());
    const std::size_t row = std::size_t(w) * 4;
    // GL delivers the bottom row first and PNG wants the top one: with three rows, row 0 is copied
    // from row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(flipped.data() + std::size_t(y) * row, pixels.data() + std::size_t(h - 1 - y) * row, row);
    // Each fourth byte is alpha. It is forced opaque so that leftover values from drawing do not
    // make the picture see-through.
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(file.string().c_str(), w, h, 4, flipped.data(), int(row))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// One entry, the present canvas size, since the page decides it.
std::vector<Resolution> WebBackend::Resolutions() const { return {{_width, _height, 60}}; }

// Width and height are ignored for the same reason: UpdateCanvasSize would overrule them on the
// next poll.
void WebBackend::SetResolution(int, int, bool fullScreen) { SetFullScreen(fullScreen); }

// A status that cannot be read counts as not full screen.
bool WebBackend::FullScreen() const {
    EmscriptenFullscreenChangeEvent status;
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen;
}

// A deferred request leaves FullScreen false until the browser grants it, so callers cannot count
// on the change straight after this returns.
void WebBackend::SetFullScreen(bool fullScreen) {
    if (fullScreen == FullScreen()) return;
    // Browsers allow full screen only in answer to a touch or key: deferred
    // to the next one when asked for at another time.
    if (fullScreen) emscripten_request_fullscreen(_options.canvas.c_str(), EM_TRUE);
    else emscripten_exit_fullscreen();
}

bool WebBackend::OpenURL(const std::string& url) {
    // Checked before the address reaches the page's script, which opens whatever it is given.
    if (!IsOpenableUrl(url)) {
        Log::Error("not opening '{}': only http, https and mailto links open", url);
        return false;
    }
    return stackslice_open_url(url.c_str()) != 0;
}

// Clamped while still 64 bits wide, so a huge value becomes 10 seconds instead of wrapping when
// narrowed to int. The second argument has no effect here.
void WebBackend::Vibrate(std::int64_t milliseconds, int) {
    stackslice_vibrate(int(std::clamp<std::int64_t>(milliseconds, 0, 10000)));
}

// A vibration of zero length stops the one under way.
void WebBackend::CancelVibration() { stackslice_vibrate(0); }

// Null when audio was not asked for or did not open. The backend keeps ownership.
AudioDevice* WebBackend::AudioOutput() { return _audio.get(); }

void WebBackend::FilesWritten() { stackslice_files_written(); }

}  // namespace Engine
