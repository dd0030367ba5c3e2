#pragma once
#include <epoxy/gl.h>

#include "platform/backend/gl/GlFrameContext.h"
#include "platform/render/SceneView.h"

namespace nr {

// The gradient sky with the sun's disc: one screen triangle at the far plane, drawn after the
// opaque geometry so the depth test leaves only the open sky to shade.
class GlSkyPass {
public:
    GlSkyPass() = default;
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    void Init();
    // Draws view.sky (a material with the "Sky" shader).
    void Draw(const SceneView& view, GlFrameContext& ctx);

private:
    GLuint vao_ = 0;  // no attributes: the triangle comes from the vertex number
};

}  // namespace nr
