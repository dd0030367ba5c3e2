#pragma once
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

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace nr
