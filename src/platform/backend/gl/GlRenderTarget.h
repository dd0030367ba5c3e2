#pragma once
#include <epoxy/gl.h>

namespace nr {

// A framebuffer with one RGBA8 colour texture (linear, clamped) and optionally a shared depth
// renderbuffer.
struct GlRenderTarget {
    GLuint fbo = 0, color = 0;
    int w = 0, h = 0;

    // (Re)creates it at w x h with `depth` attached when non-zero; left empty (fbo 0) when the
    // driver reports it incomplete.
    void Make(int width, int height, GLuint depth);
    void Free();
};

}  // namespace nr
