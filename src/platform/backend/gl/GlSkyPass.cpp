#include "platform/backend/gl/GlSkyPass.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/GlUniforms.h"

namespace nr {

GlSkyPass::~GlSkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlSkyPass::Init() { glGenVertexArrays(1, &vao_); }

void GlSkyPass::Draw(const SceneView& view, GlFrameContext& ctx) {
    const Material& m = *view.sky;
    float sunSize = view.hasSun ? m.GetFloat("_SunSize", 0.0f) : 0.0f;
    GlProgram& p = ctx.shaders.Sky(sunSize > 0);
    p.Use();
    SetMatrix(p, "uInvViewProj", ctx.viewProj.Inverse());
    SetVec3(p, "uCameraPos", view.cameraPosition);
    SetRgb(p, "uTop", m.HasProperty("_TopColor") ? m.GetColor("_TopColor") : Color(0.25f, 0.5f, 0.9f));
    SetRgb(p, "uHorizon", m.HasProperty("_HorizonColor") ? m.GetColor("_HorizonColor") : Color(0.75f, 0.85f, 0.95f));
    SetRgb(p, "uBottom", m.HasProperty("_BottomColor") ? m.GetColor("_BottomColor") : Color(0.45f, 0.45f, 0.5f));
    glUniform1f(p.Uniform("uExponent"), std::max(m.GetFloat("_Exponent", 1.0f), 0.01f));
    if (sunSize > 0) {
        SetVec3(p, "uSunDir", view.sun.direction.Normalized());
        SetRgb(p, "uSunColor", view.sun.color, std::min(view.sun.intensity, 1.5f));
        float r = sunSize * Mathf::Deg2Rad;
        // Smooth from the disc's rim (cosine of its radius) to its core (0.8 of the radius).
        float rim = std::cos(r), core = std::cos(r * 0.8f);
        float a = 1 / std::max(core - rim, 1e-6f);
        glUniform2f(p.Uniform("uSunEdge"), a, -rim * a);
    }
    // At the far plane behind what was drawn: the depth test leaves only the open sky to shade.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ctx.Count(1, 1, false);
}

}  // namespace nr
