#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/gl/GlPassTimer.h"
#include "platform/backend/gl/GlProgram.h"
#include "platform/backend/gl/PixelBox.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderOptions.h"

namespace nr {

// The OpenGL renderer: shadow map for the sun, lit instanced meshes, gradient sky, billboard
// particles, bloom and colour grading, then the user interface; drawn into its own framebuffers
// so the last frame can be read back for screenshots. Mesh shaders are compiled per feature set
// (texture, shadows, the lights that reach the batch, fog mode) so a software rasteriser only
// runs what each surface uses; opaque meshes go front to back and the sky fills what is left.
class GlRenderDevice : public RenderDevice {
public:
    static std::unique_ptr<GlRenderDevice> Create(const RenderOptions& options, std::string* error);
    ~GlRenderDevice() override;

    std::string description() const override { return description_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool PollEvents() override;
    void SetEventHandler(std::function<void(const void* sdlEvent)> handler) override { handler_ = std::move(handler); }
    void BeginFrame() override;
    void DrawScene(const SceneView& view) override;
    void DrawUi(const UiDrawList& list) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) override;
    const RenderStats& stats() const override { return stats_; }
    int shadowMapSize() const override { return shadowSize_; }
    void SetVSync(bool on) override;
    void WaitIdle() override { glFinish(); }

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        uint64_t revision = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint64_t lastFrame = 0;
    };
    struct TextureEntry {
        std::weak_ptr<const Texture> owner;
        uint64_t revision = 0;
        GLuint id = 0;
    };
    struct Target {
        GLuint fbo = 0, color = 0;
        int w = 0, h = 0;
    };
    // One compiled mesh shader with the locations the device sets.
    struct LitVariant {
        std::unique_ptr<GlProgram> program;  // null when it failed to compile
        uint64_t viewSerial = 0;             // the view whose uniforms it holds
        GLint color = -1, emission = -1, uvTransform = -1, candy = -1;
        GLint lightPos = -1, lightDir = -1, lightColor = -1;
    };
    // A batch's draw-time facts, worked out once per view.
    struct BatchPlan {
        size_t index = 0;
        uint32_t variant = 0;
        float distance = 0;  // camera to the batch's bounds centre, metres
        int lights = 0;
        uint8_t light[8] = {};  // indices into SceneView::lights
        bool split = false;     // drawn lit inside `lit` and without lights in the rest of `box`
        PixelBox box;           // window pixels the batch covers
        PixelBox lit;           // the part of `box` its lights can reach
    };

    GlRenderDevice() = default;
    bool Init(const RenderOptions& options, std::string* error);
    void ResizeTargets();
    void MakeTarget(Target& t, int w, int h, GLuint depth);
    void FreeTarget(Target& t);
    MeshEntry* MeshFor(const MeshPtr& mesh);
    GLuint TextureFor(const TexturePtr& texture);
    void CollectGarbage();

    void DrawShadowPass(const SceneView& view);
    void DrawSky(const SceneView& view, const Matrix4x4& viewProj);
    void PlanBatches(const SceneView& view, const Matrix4x4& viewProj);
    void SetLights(const LitVariant& lit, const SceneView& view, const BatchPlan& plan);
    void DrawBatches(const SceneView& view, const Matrix4x4& viewProj, bool transparent);
    void DrawParticles(const SceneView& view, const Matrix4x4& viewProj);
    // The compiled variant, or null when it does not compile (logged once, or put in *error).
    LitVariant* LitFor(uint32_t variant, std::string* error = nullptr);
    GlProgram* CompositeFor(uint32_t variant, std::string* error = nullptr);
    void SetViewUniforms(GlProgram& p, const SceneView& view, const Matrix4x4& viewProj);
    void BeginScene(const SceneView& view);
    void UploadInstances(const std::vector<SceneView::MeshBatch>& a, const std::vector<SceneView::MeshBatch>& b);
    void BindInstances(GLuint vao, size_t firstMatrix);
    void Resolve();
    // The finished scene with its post effects into `fbo` (0: the window); `tally` counts the
    // draws in the frame's stats.
    void Compose(GLuint fbo, bool tally);
    void DrawUiInto(GLuint fbo, const UiDrawList& list, bool tally);
    void Count(int64_t triangles, int instances, bool scene);

    std::unique_ptr<SdlWindow> window_;
    std::function<void(const void*)> handler_;
    std::string description_;
    bool gles_ = false;
    int width_ = 0, height_ = 0;
    int shadowSize_ = 2048;

    GlProgram shadow_, particle_, ui_, bright_, blur_;
    std::string header_;
    std::unordered_map<uint32_t, LitVariant> lit_;
    std::unique_ptr<GlProgram> sky_[2];         // without and with the sun's disc
    std::unique_ptr<GlProgram> composite_[16];  // by bloom, grading (matrix or scale) and look-up strip
    std::vector<BatchPlan> plans_;
    PixelBox viewBox_;  // the current camera's window pixels
    uint64_t viewSerial_ = 0;
    GLuint emptyVao_ = 0;
    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<float> instanceData_;
    std::vector<size_t> casterOffset_, batchOffset_;  // first matrix of each batch in instanceData_
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    size_t particleQuadCapacity_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    GLuint whiteTexture_ = 0, particleTexture_ = 0;

    // Cameras draw into scene_; post effects and the interface go straight to the window, and
    // final_ is only filled when a screenshot asks for the last frame.
    Target scene_, final_;
    Target bloomA_, bloomB_;  // quarter size
    Target bloomC_, bloomD_;  // eighth size; D holds the finished glow
    GLuint depth_ = 0;
    UiDrawList uiCopy_;  // the last frame's interface, for screenshots
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;

    bool inFrame_ = false;
    bool resolved_ = false;
    bool hasFrame_ = false;
    bool sceneBegun_ = false;       // a camera drew this frame
    bool bloom_ = false;            // this frame's bloom textures hold its glow
    bool lastFrameIntact_ = false;  // scene_ and the bloom still hold the last finished frame
    SceneView::Post post_;
    RenderStats current_;
    RenderStats stats_;
    uint64_t frameNumber_ = 0;
    GlPassTimer timer_;
};

}  // namespace nr
