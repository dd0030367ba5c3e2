#pragma once
#include <epoxy/gl.h>

#include "platform/backend/gl/GlFrameContext.h"
#include "platform/backend/gl/GlRenderTarget.h"
#include "platform/render/SceneView.h"

namespace nr {

// Bloom and colour grading: the finished scene's bright parts gathered at eighth size and
// blurred there across and down, then scene, glow, grading matrix and look-up strip composed
// in one full-screen pass.
class GlPostEffects {
public:
    GlPostEffects() = default;
    ~GlPostEffects();
    GlPostEffects(const GlPostEffects&) = delete;
    GlPostEffects& operator=(const GlPostEffects&) = delete;

    void Init();
    // Sizes the bloom targets for a w x h scene.
    void Resize(int w, int h);
    // Whether the bloom targets exist.
    bool ready() const { return a_.fbo && b_.fbo; }
    // Fills the glow from the scene's colour texture with `post`'s threshold and radius.
    void Bloom(GLuint sceneColor, const SceneView::Post& post, GlFrameContext& ctx);
    // The scene with its effects into `fbo` (0: the window); `glow` when Bloom ran this frame;
    // `tally` counts the draw in the frame's stats. The scene as drawn when nothing applies.
    void Compose(GLuint fbo, GLuint sceneFbo, GLuint sceneColor, const SceneView::Post& post, bool glow, bool tally,
                 GlFrameContext& ctx);

private:
    GlRenderTarget a_, b_;  // eighth size; a_ holds the finished glow
    GLuint vao_ = 0;        // for the full-screen triangle
};

}  // namespace nr
