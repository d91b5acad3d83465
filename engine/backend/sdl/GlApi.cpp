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

std::string Api::ShaderHeader() const {
    // highp throughout (ES 3.0 guarantees it in fragment shaders too):
    // Mesa's llvmpipe runs mediump as 16-bit floats, which breaks depth in
    // vertex shaders and overflows view-ray lengths in the sky's.
    return std::string(es ? "#version 300 es\n" : "#version 330 core\n") + "precision highp float;\n";
}

Api& Current() {
    static Api api;
    return api;
}

}  // namespace Engine::Gl
