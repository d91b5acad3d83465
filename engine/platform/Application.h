#pragma once
// Application facade: platform, version, persistent data path, target frame
// rate, URL opening and quitting, for the running engine.

#include <string>

namespace Engine {

class Backend;

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer };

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
    // A test or a port sets the platform the code believes it runs on.
    static void SetPlatformOverride(const RuntimePlatform* platform);
    static bool IsMobilePlatform();
    static std::string Version();
    static std::string PersistentDataPath();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Opens the URL with the backend's own call; the URL is one argument, never a shell line.
    static bool OpenURL(const std::string& url);
    static void Quit();
    static bool IsPaused();

    // The running engine's state and backend; throw a clear error when none runs.
    static ApplicationState& State();
    static Backend& CurrentBackend();
    static void SetCurrent(ApplicationState* state);
};

class Screen {
public:
    static int Width();
    static int Height();
    static bool FullScreen();
    static void SetFullScreen(bool fullScreen);
};

}  // namespace Engine
