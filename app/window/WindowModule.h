#pragma once
// What the executable asks of the window backend module and what it gets
// back. The executable sees only Engine::Backend and this plain struct, so it
// needs nothing of the module's types at link time.

#include <functional>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"

namespace App {

struct WindowRequest {
    Engine::SdlBackendOptions options;
    std::function<void(long long frame)> onPresented;     // after each present
    std::function<void(Engine::InputState&)> inputDriver;  // drives the pointer (autoplay)
    // Filled in by the module:
    std::function<std::string()> screenshotProblem;  // why no screenshot was written ("" once it was)
    std::string glDescription;
};

}  // namespace App

// The module's one entry point (looked up by this name).
extern "C" Engine::Backend* StackSliceCreateWindowBackend(App::WindowRequest& request);
