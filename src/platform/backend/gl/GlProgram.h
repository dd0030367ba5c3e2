#pragma once
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

namespace nr {

// One linked shader program. Sources are shared by GL 3.3 and GLES 3.0; only the version
// header differs.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false (and *error set with the compiler's log) on failure.
    bool Build(const std::string& header, const std::string& vertex, const std::string& fragment, const char* name,
               std::string* error);
    void Use() const { glUseProgram(id_); }
    GLuint id() const { return id_; }
    // Location of a uniform, -1 when the compiler dropped it; cached.
    GLint Uniform(const char* uniformName);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace nr
