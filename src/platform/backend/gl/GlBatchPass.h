#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backend/gl/GlFrameContext.h"
#include "platform/backend/gl/GlShaderLibrary.h"
#include "platform/render/SceneView.h"

namespace nr {

// The view's mesh batches, lit: each batch gets the shader variant for its material and the
// lights that reach it on screen; opaque batches go front to back, transparent ones back to
// front. A big surface under a small light is drawn in pieces so the rest of it skips the light.
class GlBatchPass {
public:
    // Works out each batch's variant, lights and screen boxes for the current view.
    void Plan(const SceneView& view, GlFrameContext& ctx);
    // Draws the planned opaque or transparent batches.
    void Draw(const SceneView& view, bool transparent, GlFrameContext& ctx);
    // After Plan: plans every batch once per shader variant it may be drawn with while the scene
    // runs (its planned set, none, all the lights whose range reaches it and one more, as lights
    // move and brighten), unsplit, so drawing them under a one-pixel scissor builds each program
    // and the driver's code for it.
    void PlanEveryVariant(const SceneView& view);

private:
    // A batch's draw-time facts, worked out once per view.
    struct BatchPlan {
        size_t index = 0;
        uint32_t variant = 0;
        float distance = 0;  // camera to the batch's bounds centre, metres
        int lights = 0;
        uint8_t light[8] = {};   // indices into SceneView::lights
        bool split = false;      // drawn lit inside `lit` and without lights in the rest of `box`
        bool cornerLit = false;  // where no light reaches, sky and sun may be lit per corner
        PixelBox box;            // window pixels the batch covers
        PixelBox lit;            // the part of `box` its lights can reach
    };

    // The batch's variant where none of its lights reach.
    static uint32_t UnlitPart(const BatchPlan& plan);
    static void SetViewUniforms(GlProgram& p, const SceneView& view, const GlFrameContext& ctx);
    static void SetLights(const GlShaderLibrary::LitVariant& lit, const SceneView& view, const BatchPlan& plan);

    std::vector<BatchPlan> plans_;
};

}  // namespace nr
