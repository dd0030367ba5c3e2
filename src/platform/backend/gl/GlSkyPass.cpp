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

PixelBox GlSkyPass::SunBox(const SceneView& view, const GlFrameContext& ctx, float sunSize) {
    const PixelBox& box = ctx.viewBox;
    // The glow is sun * 0.35 * cos^64 of the angle to the sun: past the angle where it falls to
    // a thousandth (a quarter of one level of 255) it is left out; the disc ends at its radius.
    Color sun = view.sun.color * std::min(view.sun.intensity, 1.5f);
    float bright = std::max({sun.r, sun.g, sun.b});
    if (!(bright > 0)) return {};
    float glow = std::acos(std::clamp(std::pow(1.0f / (1024.0f * 0.35f * bright), 1.0f / 64.0f), -1.0f, 1.0f));
    float reach = std::max(glow, sunSize * Mathf::Deg2Rad) * 1.02f;
    if (reach > 1.2f) return box;  // too wide to bother
    Vector3 to = -view.sun.direction.Normalized();
    Vector3 u = Vector3::Cross(to, std::fabs(to.y) < 0.9f ? Vector3::up() : Vector3::right()).Normalized();
    Vector3 v = Vector3::Cross(to, u);
    // The rim of the cone, as points at infinity on screen; a cone reaching behind the eye
    // takes the whole view, one wholly behind it shows nothing.
    float x0 = 2, y0 = 2, x1 = -2, y1 = -2;
    int behind = 0;
    constexpr int kRim = 32;
    for (int k = 0; k < kRim; ++k) {
        float t = static_cast<float>(k) * (2 * Mathf::PI / kRim);
        Vector3 d = to * std::cos(reach) + (u * std::cos(t) + v * std::sin(t)) * std::sin(reach);
        Vector4 c = ctx.viewProj * Vector4{d.x, d.y, d.z, 0};
        if (!(c.w > 1e-4f)) {
            ++behind;
            continue;
        }
        x0 = std::min(x0, c.x / c.w), x1 = std::max(x1, c.x / c.w);
        y0 = std::min(y0, c.y / c.w), y1 = std::max(y1, c.y / c.w);
    }
    if (behind == kRim) {
        Vector4 c = ctx.viewProj * Vector4{to.x, to.y, to.z, 0};
        return c.w > 0 ? box : PixelBox{};
    }
    if (behind > 0) return box;
    auto px = [](float ndc, int lo, int span) {
        return lo +
               static_cast<int>(std::floor(std::clamp(ndc * 0.5f + 0.5f, -0.01f, 1.01f) * static_cast<float>(span)));
    };
    int w = box.x1 - box.x0, h = box.y1 - box.y0;
    PixelBox b{px(x0, box.x0, w) - 2, px(y0, box.y0, h) - 2, px(x1, box.x0, w) + 3, px(y1, box.y0, h) + 3};
    return b.Intersect(box);
}

void GlSkyPass::Use(const SceneView& view, GlFrameContext& ctx, bool withSun, float sunSize) {
    const Material& m = *view.sky;
    GlProgram& p = ctx.shaders.Sky(withSun);
    p.Use();
    SetMatrix(p, "uInvViewProj", ctx.viewProj.Inverse());
    SetVec3(p, "uCameraPos", view.cameraPosition);
    SetRgb(p, "uTop", m.HasProperty("_TopColor") ? m.GetColor("_TopColor") : Color(0.25f, 0.5f, 0.9f));
    SetRgb(p, "uHorizon", m.HasProperty("_HorizonColor") ? m.GetColor("_HorizonColor") : Color(0.75f, 0.85f, 0.95f));
    SetRgb(p, "uBottom", m.HasProperty("_BottomColor") ? m.GetColor("_BottomColor") : Color(0.45f, 0.45f, 0.5f));
    glUniform1f(p.Uniform("uExponent"), std::max(m.GetFloat("_Exponent", 1.0f), 0.01f));
    if (!withSun) return;
    SetVec3(p, "uSunDir", view.sun.direction.Normalized());
    SetRgb(p, "uSunColor", view.sun.color, std::min(view.sun.intensity, 1.5f));
    float r = sunSize * Mathf::Deg2Rad;
    // Smooth from the disc's rim (cosine of its radius) to its core (0.8 of the radius).
    float rim = std::cos(r), core = std::cos(r * 0.8f);
    float a = 1 / std::max(core - rim, 1e-6f);
    glUniform2f(p.Uniform("uSunEdge"), a, -rim * a);
}

void GlSkyPass::Draw(const SceneView& view, GlFrameContext& ctx, const PixelBox& band, bool depthTested,
                     bool everyProgram) {
    if (band.empty()) return;
    float sunSize = view.hasSun ? view.sky->GetFloat("_SunSize", 0.0f) : 0.0f;
    // At the far plane behind what was drawn: the depth test leaves only the open sky to shade.
    // Without it, nothing is drawn yet and what follows covers the sky.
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
    auto draw = [&](const PixelBox& piece) {
        if (piece.empty()) return;
        glScissor(piece.x0, piece.y0, piece.x1 - piece.x0, piece.y1 - piece.y0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ctx.Count(1, 1, false);
    };
    // The sun's disc and glow only where they add something; the rest of the band without them.
    PixelBox sun = sunSize > 0 ? SunBox(view, ctx, sunSize).Intersect(band) : PixelBox{};
    if (everyProgram) sun = sunSize > 0 ? band : PixelBox{};
    if (sun.empty() || everyProgram) {
        Use(view, ctx, false, sunSize);
        draw(band);
    } else {
        Use(view, ctx, false, sunSize);
        draw({band.x0, band.y0, band.x1, sun.y0});
        draw({band.x0, sun.y1, band.x1, band.y1});
        draw({band.x0, sun.y0, sun.x0, sun.y1});
        draw({sun.x1, sun.y0, band.x1, sun.y1});
    }
    if (!sun.empty()) {
        Use(view, ctx, true, sunSize);
        draw(sun);
    }
    glDepthMask(GL_TRUE);
}

}  // namespace nr
