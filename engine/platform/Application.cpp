#include "engine/platform/Application.h"

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
const RuntimePlatform* g_platformOverride = nullptr;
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

bool Application::OpenURL(const std::string& url) { return Runtime::Current().GetBackend().OpenURL(url); }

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
