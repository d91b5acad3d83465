// The window backend as a loadable module. The executable opens it only when
// a window (or an offscreen screenshot) is wanted, so a headless run never
// loads SDL and the many libraries it depends on. The module's engine symbols
// resolve to the executable's, which exports the whole engine.

#include "engine/backend/sdl/SdlBackend.h"

extern "C" Engine::SdlBackend* StackSliceCreateWindowBackend(const Engine::SdlBackendOptions& options) {
    return new Engine::SdlBackend(options);
}
