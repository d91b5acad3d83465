/*
 * Static facades over one process-wide pointer to the running engine's state. The runtime installs
 * that pointer through SetCurrent; the getters and setters then reach its fields through State,
 * while window, text input and link calls go on to the backend it names. Without a current state
 * those calls throw std::logic_error. The platform queries don't need an engine: they depend on
 * the build target and an optional override.
 */
#include "engine/platform/Application.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Backend.h"

namespace Engine {

namespace {
const RuntimePlatform* g_platformOverride = nullptr;
// Borrowed, not owned: the state must stay alive until SetCurrent replaces or clears it.
ApplicationState* g_state = nullptr;

[[noreturn, gnu::cold]] void NoApplicationState() {
    throw std::logic_error("no engine is running: create an Engine::Runtime (or a Testing::World) first");
}
[[noreturn, gnu::cold]] void NoBackend() { throw std::logic_error("the running engine has no backend"); }
}  // namespace

ApplicationState& Application::State() {
    if (!g_state) NoApplicationState();
    return *g_state;
}

Backend& Application::CurrentBackend() {
    Backend* backend = g_state ? g_state->backend : nullptr;
    // One test covers the usual path; only after it fails are the two causes told apart, so each
    // gets its own message.
    if (!backend) {
        if (!g_state) NoApplicationState();
        NoBackend();
    }
    return *backend;
}

// Null also when an engine runs but its state has no backend.
Backend* Application::TryCurrentBackend() { return g_state ? g_state->backend : nullptr; }

void Application::SetCurrent(ApplicationState* state) { g_state = state; }

bool IsDesktopPlatform(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer:
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::LinuxEditor:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXEditor: return true;
        default: return false;
    }
}

bool IsOpenableUrl(std::string_view url) {
    // Web and mail links only: nothing that could read as an option, a local
    // file or a program for the system's opener.
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

RuntimePlatform Application::Platform() {
    // Read through the pointer on each call, so a change to the pointed-to value shows at once.
    if (g_platformOverride) return *g_platformOverride;
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::WebGLPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

void Application::SetPlatformOverride(const RuntimePlatform* platform) { g_platformOverride = platform; }

bool Application::IsMobilePlatform() {
    const auto p = Platform();
    // IPhonePlayer can come only from an override, since an Apple build reports OSXPlayer.
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

std::string Application::Version() { return STACKSLICE_VERSION; }

std::string Application::PersistentDataPath() { return State().persistentDataPath; }

int Application::TargetFrameRate() { return State().targetFrameRate; }

void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

void Application::SetTextInputActive(bool active) { CurrentBackend().SetTextInputActive(active); }

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("not opening '{}': only http, https and mailto links open", url);
        return false;
    }
    return Application::CurrentBackend().OpenURL(url);
}

// Only raises a flag, so the caller carries on after this returns.
void Application::Quit() { State().quitRequested = true; }

bool Application::IsPaused() { return State().paused; }

int Screen::Width() { return Application::CurrentBackend().ScreenWidth(); }
int Screen::Height() { return Application::CurrentBackend().ScreenHeight(); }
bool Screen::FullScreen() { return Application::CurrentBackend().FullScreen(); }
void Screen::SetFullScreen(bool fullScreen) { Application::CurrentBackend().SetFullScreen(fullScreen); }
void Screen::SetResolution(int width, int height, bool fullScreen) {
    Application::CurrentBackend().SetResolution(width, height, fullScreen);
}

}  // namespace Engine
