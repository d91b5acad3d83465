#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

namespace {
const RuntimePlatform* g_platformOverride = nullptr;
}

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
    if (g_platformOverride) return *g_platformOverride;
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

void Application::SetPlatformOverride(const RuntimePlatform* platform) { g_platformOverride = platform; }

bool Application::IsMobilePlatform() {
    const auto p = Platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

std::string Application::Version() { return STACKSLICE_VERSION; }

std::string Application::PersistentDataPath() { return Runtime::Current().Options().persistentDataPath.string(); }

int Application::TargetFrameRate() { return Runtime::Current().TargetFrameRate(); }

void Application::SetTargetFrameRate(int fps) { Runtime::Current().SetTargetFrameRate(fps); }

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("not opening '{}': only http, https and mailto links open", url);
        return false;
    }
    return Runtime::Current().GetBackend().OpenURL(url);
}

void Application::Quit() { Runtime::Current().Quit(); }

bool Application::IsPaused() { return Runtime::Current().ApplicationPaused(); }

int Screen::Width() { return Runtime::Current().GetBackend().ScreenWidth(); }
int Screen::Height() { return Runtime::Current().GetBackend().ScreenHeight(); }
bool Screen::FullScreen() { return Runtime::Current().GetBackend().FullScreen(); }
void Screen::SetFullScreen(bool fullScreen) { Runtime::Current().GetBackend().SetFullScreen(fullScreen); }
void Screen::SetResolution(int width, int height, bool fullScreen) {
    Runtime::Current().GetBackend().SetResolution(width, height, fullScreen);
}

}  // namespace Engine
