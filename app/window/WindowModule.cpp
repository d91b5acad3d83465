// The window backend as a loadable module. The executable opens it only when
// a window (or an offscreen screenshot) is wanted, so a headless run never
// loads SDL and the many libraries it depends on. The module's engine symbols
// resolve to the executable's, which exports the whole engine.

#include "app/window/WindowModule.h"

extern "C" Engine::Backend* StackSliceCreateWindowBackend(App::WindowRequest& request) {
    auto* sdl = new Engine::SdlBackend(request.options);
    sdl->onPresented = request.onPresented;
    sdl->inputDriver = request.inputDriver;
    request.glDescription = sdl->GlDescription();
    request.screenshotProblem = [sdl]() -> std::string {
        if (sdl->screenshotWritten) return "";
        return sdl->screenshotError.empty() ? "the run ended before that frame" : sdl->screenshotError;
    };
    return sdl;
}
