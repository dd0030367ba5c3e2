#pragma once
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/gl/GlBatchPass.h"
#include "platform/backend/gl/GlFrameContext.h"
#include "platform/backend/gl/GlInstanceBuffer.h"
#include "platform/backend/gl/GlMeshStore.h"
#include "platform/backend/gl/GlParticlePass.h"
#include "platform/backend/gl/GlPassTimer.h"
#include "platform/backend/gl/GlPostEffects.h"
#include "platform/backend/gl/GlReadBack.h"
#include "platform/backend/gl/GlRenderTarget.h"
#include "platform/backend/gl/GlShaderLibrary.h"
#include "platform/backend/gl/GlShadowPass.h"
#include "platform/backend/gl/GlSkyPass.h"
#include "platform/backend/gl/GlTextureStore.h"
#include "platform/backend/gl/GlUiPass.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderOptions.h"

namespace nr {

// The OpenGL renderer: shadow map for the sun, lit instanced meshes, gradient sky, billboard
// particles, bloom and colour grading, then the user interface; drawn into its own framebuffers
// so the last frame can be read back for screenshots. Mesh shaders are compiled per feature set
// (texture, shadows, the lights that reach the batch, fog mode) so a software rasteriser only
// runs what each surface uses; opaque meshes go front to back and the sky fills what is left.
// This class runs the frame; each pass, the stores and the shader library are their own files.
class GlRenderDevice : public RenderDevice {
public:
    // On a window of its own.
    static std::unique_ptr<GlRenderDevice> Create(const RenderOptions& options, std::string* error);
    // On the caller's window, which must outlive the device.
    static std::unique_ptr<GlRenderDevice> Create(SdlWindow& window, const RenderOptions& options, std::string* error);
    ~GlRenderDevice() override;

    std::string description() const override { return description_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame() override;
    void DrawScene(const SceneView& view) override;
    void DrawUi(const UiDrawList& list) override;
    void EndFrame() override;
    void Prepare(const SceneView& view) override;
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) override;
    const RenderStats& stats() const override { return stats_; }
    int shadowMapSize() const override { return shadow_.size(); }
    void WaitIdle() override { glFinish(); }

private:
    GlRenderDevice();
    bool Init(SdlWindow& window, const RenderOptions& options, std::string* error);
    void ResizeTargets();
    // Binds the frame's target for a camera (the window, or scene_ when post effects follow) and
    // clears what the first camera leaves uncovered.
    void BeginScene(const SceneView& view);
    // One camera's passes into the bound target.
    void DrawView(const SceneView& view);
    void Resolve();
    // The last frame drawn again into scene_ from its views, for a screenshot of a frame that
    // went straight into the window.
    void Replay();
    // The finished scene with its post effects into `fbo` (0: the window); `tally` counts the
    // draws in the frame's stats.
    void Compose(GLuint fbo, bool tally);

    // Destroyed last: the GL context must outlive every GL object below.
    std::unique_ptr<SdlWindow> ownedWindow_;
    SdlWindow* window_ = nullptr;
    std::string description_;
    bool gles_ = false;
    int width_ = 0, height_ = 0;

    GlShaderLibrary shaders_;
    GlMeshStore meshes_;
    GlTextureStore textures_;
    GlInstanceBuffer instances_;
    GlShadowPass shadow_;
    GlSkyPass sky_;
    GlBatchPass batches_;
    GlParticlePass particles_;
    GlPostEffects post_;
    GlUiPass ui_;
    GlReadBack readBack_;

    // Cameras draw straight into the window while no post effect is wanted; otherwise into
    // scene_, from which the composite goes to the window. The read-back target is only filled
    // when a screenshot asks for the last frame.
    GlRenderTarget scene_;
    GLuint depth_ = 0;
    UiDrawList uiCopy_;  // the last frame's interface, for screenshots
    // The views of a frame drawn into the window, kept so a screenshot can draw it again (the
    // window's pixels cannot be read back on every platform). Reused frame to frame.
    std::vector<SceneView> directViews_;
    size_t directCount_ = 0;

    bool inFrame_ = false;
    bool resolved_ = false;
    bool hasFrame_ = false;
    bool sceneBegun_ = false;       // a camera drew this frame
    bool direct_ = false;           // this frame's cameras draw into the window
    bool replaying_ = false;        // Replay() is drawing the last frame into scene_
    bool bloom_ = false;            // this frame's bloom textures hold its glow
    bool lastFrameIntact_ = false;  // scene_ and the bloom still hold the last finished frame
    SceneView::Post framePost_;
    RenderStats current_;
    RenderStats stats_;
    uint64_t frameNumber_ = 0;
    GlPassTimer timer_;
    GlFrameContext ctx_;
};

}  // namespace nr
