/*
 * Compiles a vertex and a fragment shader, links them into one program and looks up its uniforms
 * by name. Build must succeed before Uniform is of use, as lookups go to the linked program. When
 * a step in Build fails, it frees the GL objects made so far, writes the driver's log to the
 * caller's string if there is one, and returns false.
 */
#include "platform/backend/gl/GlProgram.h"

#include <vector>

namespace nr {

namespace {

GLuint Compile(GLenum kind, const std::string& source, std::string* log) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so the text is terminated even when the driver reports an
        // empty log.
        std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, static_cast<GLsizei>(buf.size()), nullptr, buf.data());
        *log = buf.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& header, const std::string& vertex, const std::string& fragment,
                      const char* name, std::string* error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, &log);
    if (!vs) {
        if (error) *error = std::string("vertex shader ") + name + ": " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, &log);
    if (!fs) {
        glDeleteShader(vs);
        if (error) *error = std::string("fragment shader ") + name + ": " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // The program keeps attached shaders alive; this marks them to go when it does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(id_, static_cast<GLsizei>(buf.size()), nullptr, buf.data());
        if (error) *error = std::string("shader program ") + name + ": " + buf.data();
        glDeleteProgram(id_);
        // Zero keeps the destructor from deleting the program again.
        id_ = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* uniformName) {
    auto it = uniforms_.find(uniformName);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, uniformName);
    // A missing name is kept as -1, which glUniform calls ignore, so it isn't looked up again.
    uniforms_.emplace(uniformName, loc);
    return loc;
}

}  // namespace nr
