#pragma once
// Uniform setters by name for the game's math types.
#include <epoxy/gl.h>

#include "platform/backend/gl/GlProgram.h"
#include "platform/math/Math.h"

namespace nr {

inline void SetMatrix(GlProgram& p, const char* name, const Matrix4x4& m) {
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, m.m);
}
inline void SetVec3(GlProgram& p, const char* name, const Vector3& v) { glUniform3f(p.Uniform(name), v.x, v.y, v.z); }
inline void SetRgb(GlProgram& p, const char* name, const Color& c, float scale = 1) {
    glUniform3f(p.Uniform(name), c.r * scale, c.g * scale, c.b * scale);
}

}  // namespace nr
