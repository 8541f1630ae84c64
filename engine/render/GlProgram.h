#pragma once
// One linked GL ES shader program and its uniform locations, looked up once by name.

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's log in `error`.
    bool Build(const char* name, const std::string& vertexSource, const std::string& fragmentSource, std::string& error);
    GLuint Id() const { return program_; }
    // -1 for a uniform the program does not have (GL ignores writes to -1).
    GLint Uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
