#pragma once
// A linked shader program with its uniform locations looked up by name.

#include <string>
#include <unordered_map>

#include "engine/backend/sdl/GlApi.h"

namespace Engine::Gl {

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles both stages after the context's #version header; throws a
    // std::runtime_error with the driver's log when a stage does not build.
    void Build(const std::string& name, const std::string& vertex, const std::string& fragment);
    GLuint Id() const { return _id; }
    GLint Uniform(const char* name);

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace Engine::Gl
