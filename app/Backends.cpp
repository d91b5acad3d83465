/*
 * Chooses and configures the backend for a run. When window support is compiled in, a run that has
 * a window or wants a screenshot fills a WindowRequest and passes it to a factory looked up in a
 * module loaded at run time; the request is read again afterwards for the log line and the
 * screenshot check. Other runs get a HeadlessBackend with a step of 1/30 s.
 */
#include "app/Backends.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Log.h"
#ifdef STACKSLICE_HAS_WINDOW
#include <dlfcn.h>

#include "app/window/WindowModule.h"
#endif

namespace App {

#ifdef STACKSLICE_HAS_WINDOW
namespace {
// Loads the window backend module that sits next to the executable.
std::unique_ptr<Engine::Backend> OpenWindowBackend(WindowRequest& request) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The "." fallback keeps a slash in the path; given a bare file name, dlopen would search the
    // system library folders instead of the working folder.
    const auto module = (ec ? std::filesystem::path(".") : exe.parent_path()) / "stackslice_window.so";
    // Kept open for the whole run: the backend's code lives there.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error(std::string("cannot load the window backend: ") + dlerror());
    using Create = Engine::Backend* (*)(WindowRequest&);
    auto create = reinterpret_cast<Create>(dlsym(handle, "StackSliceCreateWindowBackend"));
    if (!create) throw std::runtime_error(module.string() + " is not the window backend: " + dlerror());
    return std::unique_ptr<Engine::Backend>(create(request));
}

}  // namespace
#endif

std::unique_ptr<Engine::Backend> MakeBackend(const CommandLine& cl, const Engine::RuntimeOptions& options, Timing& timing,
                                             std::function<std::string()>& screenshotDone,
                                             const std::function<void(Engine::InputState&)>& inputDriver) {
#ifdef STACKSLICE_HAS_WINDOW
    // --headless with --screenshot comes in here too, because a picture has to be drawn; only a
    // headless run without one goes on to the HeadlessBackend below.
    if (!cl.headless || !cl.screenshot.empty()) {
        WindowRequest request;
        Engine::SdlBackendOptions& o = request.options;
        o.width = cl.width;
        o.height = cl.height;
        o.contentDir = options.contentDir;
        o.screenshotPath = cl.screenshot;
        o.screenshotFrame = cl.frames;
        // The last argument of setenv, 0, leaves an SDL_VIDEODRIVER that the user has already set
        // as it is.
        if (cl.headless) {
            // Headless screenshots: draw offscreen, no sound device, fixed steps.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            o.openAudio = false;
        }
        if (cl.headless || !cl.screenshot.empty()) o.fixedStep = 1.0 / 30.0;
        // Captured by reference: the caller's timing has to outlive the backend.
        if (cl.timing) request.onPresented = [&timing](long long frame) { timing.Presented(frame); };
        request.inputDriver = inputDriver;
        auto backend = OpenWindowBackend(request);
        Engine::Log::Info("window backend: {}", request.glDescription);
        // Copied out, since request ends with this block. Without a screenshot it stays unset,
        // which the caller takes as nothing to check.
        if (!cl.screenshot.empty()) screenshotDone = request.screenshotProblem;
        return backend;
    }
#else
    (void)timing;
    (void)screenshotDone;
    if (!cl.screenshot.empty()) throw std::runtime_error("--screenshot needs the window backend, which this build lacks");
    if (!cl.headless) Engine::Log::Info("no window backend in this build: running headless");
#endif
    (void)options;
    auto headless = std::make_unique<Engine::HeadlessBackend>(1.0 / 30.0);
    headless->recordDeviceHaptics = false;
    headless->inputDriver = inputDriver;
    return headless;
}

}  // namespace App
