#include "platform/backend/gl/GlSkyPass.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/gl/GlUniforms.h"

namespace nr {

GlSkyPass::~GlSkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlSkyPass::Init() { glGenVertexArrays(1, &vao_); }

int GlSkyPass::HorizonRow(const SceneView& view, const GlFrameContext& ctx) {
    // The shader's view ray at a point of the screen, (w.xyz - camera * w.w) with w the far
    // plane's point, has a height that is linear in the point's x and y: A x + B y + C.
    Matrix4x4 inv = ctx.viewProj.Inverse();
    float cy = view.cameraPosition.y;
    float a = inv.at(1, 0) - cy * inv.at(3, 0);
    float b = inv.at(1, 1) - cy * inv.at(3, 1);
    float c = inv.at(1, 2) + inv.at(1, 3) - cy * (inv.at(3, 2) + inv.at(3, 3));
    const PixelBox& v = ctx.viewBox;
    if (!(b > 1e-6f) || v.empty()) return v.y1;
    // Where the horizon crosses the view's left and right edges; above the higher one all is sky.
    float y = std::max(-(c - a) / b, -(c + a) / b);
    float row = (y + 1) * 0.5f * static_cast<float>(v.y1 - v.y0) + static_cast<float>(v.y0) - 0.5f;
    if (!(row < static_cast<float>(v.y1))) return v.y1;
    return std::clamp(static_cast<int>(std::ceil(row)), v.y0, v.y1);
}

void GlSkyPass::Draw(const SceneView& view, GlFrameContext& ctx, const PixelBox& band, bool depthTested) {
    if (band.empty()) return;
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
    // Without it, nothing is drawn yet and what follows covers the sky.
    glScissor(band.x0, band.y0, band.x1 - band.x0, band.y1 - band.y0);
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ctx.Count(1, 1, false);
}

}  // namespace nr
