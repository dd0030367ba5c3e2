#pragma once
#include <cstddef>

#include <epoxy/gl.h>

#include "platform/backend/gl/GlFrameContext.h"
#include "platform/render/SceneView.h"

namespace nr {

// The view's particles as camera-facing quads, alpha-blended or additive, fogged like the
// meshes, depth-tested against the scene without writing depth.
class GlParticlePass {
public:
    GlParticlePass() = default;
    ~GlParticlePass();
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    void Init();
    void Draw(const SceneView& view, GlFrameContext& ctx);

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t quadCapacity_ = 0;  // quads the index buffer holds
    GLuint disc_ = 0;          // the default soft disc, for systems without a texture
};

}  // namespace nr
