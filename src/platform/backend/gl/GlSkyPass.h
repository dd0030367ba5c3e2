#pragma once
#include <epoxy/gl.h>

#include "platform/backend/gl/GlFrameContext.h"
#include "platform/render/SceneView.h"

namespace nr {

// The gradient sky with the sun's disc: one screen triangle at the far plane. Below the horizon
// it is drawn after the opaque geometry, so the depth test leaves only the open sky to shade;
// above it, where the sky is mostly open, it is drawn first without the depth test and the
// geometry covers it (testing depth over a whole screen cost llvmpipe about 4 CPU ms however
// little of the sky showed).
class GlSkyPass {
public:
    GlSkyPass() = default;
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    void Init();
    // The first window row of the view from which every pixel up looks above the horizon;
    // ctx.viewBox.y1 when none does (or the camera is upside down).
    static int HorizonRow(const SceneView& view, const GlFrameContext& ctx);
    // Draws view.sky (a material with the "Sky" shader) into the window rows `band` of the
    // view: under the depth test, or over everything (before the opaque geometry is drawn). The
    // sun's disc and glow are shaded only in the box around the sun where they add something
    // (SunBox); `everyProgram` draws the whole band with each program, to prepare them.
    void Draw(const SceneView& view, GlFrameContext& ctx, const PixelBox& band, bool depthTested,
              bool everyProgram = false);
    // The window pixels of the view where the sun's disc or glow (disc radius `sunSize` degrees)
    // adds more than a thousandth to the sky; empty when the sun is behind the eye.
    static PixelBox SunBox(const SceneView& view, const GlFrameContext& ctx, float sunSize);

private:
    static void Use(const SceneView& view, GlFrameContext& ctx, bool withSun, float sunSize);

    GLuint vao_ = 0;  // no attributes: the triangle comes from the vertex number
};

}  // namespace nr
