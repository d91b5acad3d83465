#pragma once
// Application facade: platform, version, persistent data path, target frame
// rate, URL opening and quitting, for the running engine.

#include <string>
#include <string_view>

namespace Engine {

class Backend;

// The platform the game runs on. This build is a desktop player; the phone
// and editor values exist so content and tests can ask for them through
// Application::SetPlatformOverride.
enum class RuntimePlatform {
    LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer, LinuxEditor, WindowsEditor, OSXEditor
};

// True for the players and editors of Linux, Windows and macOS.
bool IsDesktopPlatform(RuntimePlatform platform);

// The links the platform opens: http, https and mailto, nothing else.
bool IsOpenableUrl(std::string_view url);

// The application state of a running engine: the runtime owns it, reads it
// each frame and makes it current for the facades below.
struct ApplicationState {
    std::string persistentDataPath;
    int targetFrameRate = -1;
    bool quitRequested = false;
    bool paused = false;
    Backend* backend = nullptr;
};

class Application {
public:
    static RuntimePlatform Platform();
    // A test or a port sets the platform the code believes it runs on (the
    // value must outlive the override); null restores the real one.
    static void SetPlatformOverride(const RuntimePlatform* platform);
    static bool IsMobilePlatform();
    static std::string Version();
    static std::string PersistentDataPath();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Opens the URL with the backend's own call; the URL is one argument,
    // never a shell line. Anything but an http, https or mailto link is
    // refused with one error line; false when nothing was opened.
    static bool OpenURL(const std::string& url);
    // Text input on (an input field has the focus: a phone shows its
    // keyboard) or off. The backend delivers typed text only while it is on.
    static void SetTextInputActive(bool active);
    static void Quit();
    static bool IsPaused();

    // The running engine's state and backend; throw a clear error when none runs.
    static ApplicationState& State();
    static Backend& CurrentBackend();
    // The running engine's backend, or null when none runs.
    static Backend* TryCurrentBackend();
    static void SetCurrent(ApplicationState* state);
};

class Screen {
public:
    static int Width();
    static int Height();
    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);
    // Resizes the window (a window backend) to width x height in the given
    // full-screen state; headless it only records the size.
    static void SetResolution(int width, int height, bool fullScreen);
};

}  // namespace Engine
