#pragma once
#include <string>

#include "platform/render/RenderStats.h"
#include "platform/render/SceneView.h"
#include "platform/render/UiDrawList.h"

namespace nr {

// The GPU behind narrow calls; the window it draws into is a WindowDevice. A frame is
// BeginFrame, DrawScene once per camera in depth order, DrawUi, EndFrame (post effects, present).
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Backend, API and renderer, for the log ("GL 3.3 core, llvmpipe").
    virtual std::string description() const = 0;
    // The drawing surface in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void BeginFrame() = 0;
    virtual void DrawScene(const SceneView& view) = 0;
    // Drawn over the scene after its post effects.
    virtual void DrawUi(const UiDrawList& list) = 0;
    virtual void EndFrame() = 0;

    // Between frames: builds what drawing `view` will need (GPU copies of its meshes and
    // textures, the shader programs for every material in it) without showing anything, so the
    // first frames that show it do not wait for them. Called while a scene loads.
    virtual void Prepare(const SceneView& /*view*/) {}

    // Writes the last finished frame as a PNG; false (and *error set) when it cannot.
    virtual bool SaveScreenshot(const std::string& path, std::string* error = nullptr) = 0;
    // Counts of the last finished frame.
    virtual const RenderStats& stats() const = 0;
    // Texels along each side of the sun's shadow map (the shadow fit snaps to them).
    virtual int shadowMapSize() const { return 1024; }
    // False for a device that would throw every view away (a headless null device): the
    // renderer then builds none.
    virtual bool drawsScenes() const { return true; }
    // Blocks until the GPU has finished everything asked of it (for measurements).
    virtual void WaitIdle() {}
};

}  // namespace nr
