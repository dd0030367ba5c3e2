#pragma once
#include <string>

#include <epoxy/gl.h>

#include "platform/backend/gl/GlFrameContext.h"
#include "platform/render/SceneView.h"

namespace nr {

// The sun's shadow map: the view's casters drawn into a square depth texture that the mesh
// shader samples with comparison.
class GlShadowPass {
public:
    GlShadowPass() = default;
    ~GlShadowPass();
    GlShadowPass(const GlShadowPass&) = delete;
    GlShadowPass& operator=(const GlShadowPass&) = delete;

    // A map of size x size texels; false with *error when the driver cannot render into it.
    bool Init(int size, std::string* error);
    void Draw(const SceneView& view, GlFrameContext& ctx);
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

private:
    GLuint fbo_ = 0, texture_ = 0;
    int size_ = 0;
};

}  // namespace nr
