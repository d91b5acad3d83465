/*
 * Fills the shared table of OpenGL function pointers and offers small helpers that call through
 * it. Load must succeed before the helpers run, since they use the entries of Current() without
 * checking for null. The two buffer helpers also act on whatever GL_ARRAY_BUFFER is bound.
 */
#include "engine/backend/sdl/GlApi.h"

namespace Engine::Gl {

bool Api::Load(bool esContext, Lookup lookup, std::string& missing) {
    es = esContext;
// #name turns glClear into the string "glClear", used both for the lookup and for reporting a
// failure.
#define STACKSLICE_GL_LOAD(type, member, name)                                        \
    member = reinterpret_cast<type>(lookup(#name));                                    \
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

// Built on the first call and shared by the whole program.
Api& Current() {
    static Api api;
    return api;
}

GLuint CreateLinearTexture() {
    auto& gl = Current();
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void PackedFloatAttributes(std::initializer_list<int> components) {
    auto& gl = Current();
    GLsizei stride = 0;
    for (int c : components) stride += GLsizei(c * sizeof(float));
    GLuint index = 0;
    // For {2, 2, 4} the stride is 32 bytes and the offsets are 0, 8 and 16.
    std::size_t offset = 0;
    for (int c : components) {
        gl.EnableVertexAttribArray(index);
        gl.VertexAttribPointer(index++, c, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        offset += std::size_t(c) * sizeof(float);
    }
}

void StreamArrayBuffer(const void* data, std::size_t bytes, std::size_t& capacity) {
    auto& gl = Current();
    // Storage only grows: 100 bytes with capacity 0 allocate 200, and a later upload of 150 reuses
    // them. Keep one capacity per buffer.
    if (bytes > capacity) {
        capacity = bytes * 2;
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

}  // namespace Engine::Gl
