/*
 * Turns two GLSL bodies into a linked program and caches its uniform locations. Build compiles,
 * links and throws with the driver's log; Uniform then answers from the map and asks the driver
 * once per name.
 */
#include "engine/backend/sdl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace Engine::Gl {

namespace {
GLuint Compile(const std::string& name, GLenum stage, const std::string& body) {
    auto& gl = Current();
    const std::string source = gl.ShaderHeader() + body;
    GLuint s = gl.CreateShader(stage);
    const char* text = source.c_str();
    gl.ShaderSource(s, 1, &text, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The vector starts zeroed, so the text is terminated even when the driver writes no log.
        std::vector<char> log(4096);
        gl.GetShaderInfoLog(s, GLsizei(log.size()), nullptr, log.data());
        gl.DeleteShader(s);
        throw std::runtime_error("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log.data());
    }
    return s;
}
}  // namespace

Program::~Program() {
    if (_id) Current().DeleteProgram(_id);
}

void Program::Build(const std::string& name, const std::string& vertex, const std::string& fragment) {
    auto& gl = Current();
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    _id = gl.CreateProgram();
    gl.AttachShader(_id, vs);
    gl.AttachShader(_id, fs);
    gl.LinkProgram(_id);
    // An attached shader is only flagged here; GL frees it together with the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        gl.GetProgramInfoLog(_id, GLsizei(log.size()), nullptr, log.data());
        throw std::runtime_error("shader " + name + " does not link: " + log.data());
    }
}

GLint Program::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    // A name the linked program does not use gives -1, which is cached too; glUniform calls ignore
    // location -1, so callers may set it regardless.
    GLint loc = Current().GetUniformLocation(_id, name);
    _uniforms.emplace(name, loc);
    return loc;
}

}  // namespace Engine::Gl
