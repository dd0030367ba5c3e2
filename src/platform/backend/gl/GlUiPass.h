#pragma once
#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/gl/GlFrameContext.h"
#include "platform/render/UiDrawList.h"

namespace nr {

// The user interface over the finished scene: the draw list's triangles in window pixels,
// alpha-blended, each batch with its texture and clip rectangle.
class GlUiPass {
public:
    GlUiPass() = default;
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    void Init();
    // Draws into `fbo` (0: the window); `tally` counts the draws in the frame's stats.
    void Draw(GLuint fbo, const UiDrawList& list, bool tally, GlFrameContext& ctx);
    // Draws one clipped-away quad with a small texture of every kind the interface can show
    // (filtered or not, repeating or not, with or without mipmaps, power-of-two sides or not)
    // into `fbo`: the software rasteriser builds its shading code per kind of texture on the
    // first draw, which cost the first frame with an interface 100-160 ms.
    void Prepare(GLuint fbo, GlFrameContext& ctx);

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<TexturePtr> probes_;
};

}  // namespace nr
