#pragma once
#include <cstdint>

#include <epoxy/gl.h>

#include "platform/backend/gl/GlInstanceBuffer.h"
#include "platform/backend/gl/GlMeshStore.h"
#include "platform/backend/gl/GlPassTimer.h"
#include "platform/backend/gl/GlShaderLibrary.h"
#include "platform/backend/gl/GlTextureStore.h"
#include "platform/backend/gl/PixelBox.h"
#include "platform/math/Math.h"
#include "platform/render/RenderStats.h"

namespace nr {

// What the device's passes share: the GPU-side stores, the frame's counts and timer, and the
// camera being drawn. The device owns all of it and hands this to each pass.
struct GlFrameContext {
    GlFrameContext(GlShaderLibrary& s, GlMeshStore& m, GlTextureStore& t, GlInstanceBuffer& i, RenderStats& r,
                   GlPassTimer& p)
        : shaders(s), meshes(m), textures(t), instances(i), stats(r), timer(p) {}

    GlShaderLibrary& shaders;
    GlMeshStore& meshes;
    GlTextureStore& textures;
    GlInstanceBuffer& instances;
    RenderStats& stats;  // the frame being drawn
    GlPassTimer& timer;
    int width = 0, height = 0;  // the drawing surface in pixels

    // The camera being drawn.
    Matrix4x4 viewProj;
    PixelBox viewBox;         // its window pixels
    uint64_t viewSerial = 0;  // changes with every DrawScene
    // The sun's shadow map this view (0 when it has none) and its texels along a side.
    GLuint shadowTexture = 0;
    int shadowSize = 0;

    // One draw call into the frame's counts (`scene`: a camera's, not a post effect's or the UI's).
    void Count(int64_t triangles, int instanceCount, bool scene) {
        stats.drawCalls++;
        if (scene) stats.sceneDrawCalls++;
        stats.triangles += triangles;
        stats.instances += instanceCount;
    }
};

}  // namespace nr
