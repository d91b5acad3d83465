#include "engine/backend/sdl/GlApi.h"

#include <SDL.h>

namespace Engine::Gl {

bool Api::Load(bool esContext, std::string& missing) {
    es = esContext;
#define STACKSLICE_GL_LOAD(type, member, name)                                        \
    member = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                    \
    if (!member) {                                                                    \
        missing = #name;                                                              \
        return false;                                                                 \
    }
    STACKSLICE_GL_FUNCTIONS(STACKSLICE_GL_LOAD)
#undef STACKSLICE_GL_LOAD
    return true;
}

std::string Api::ShaderHeader(bool vertex) const {
    // highp in vertex shaders: mediump positions lose depth precision on
    // software rasterisers.
    std::string h = es ? "#version 300 es\n" : "#version 330 core\n";
    h += vertex ? "precision highp float;\n" : "precision mediump float;\n";
    return h;
}

Api& Current() {
    static Api api;
    return api;
}

}  // namespace Engine::Gl
