#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/gl/GlProgram.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderOptions.h"

namespace nr {

// The OpenGL renderer: shadow map for the sun, lit instanced meshes, gradient sky, billboard
// particles, bloom and colour grading, then the user interface; drawn into its own framebuffers
// so the last frame can be read back for screenshots.
class GlRenderDevice : public RenderDevice {
public:
    static std::unique_ptr<GlRenderDevice> Create(const RenderOptions& options, std::string* error);
    ~GlRenderDevice() override;

    std::string description() const override { return description_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool PollEvents() override;
    void SetEventHandler(std::function<void(const void* sdlEvent)> handler) override {
        handler_ = std::move(handler);
    }
    void BeginFrame() override;
    void DrawScene(const SceneView& view) override;
    void DrawUi(const UiDrawList& list) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) override;
    const RenderStats& stats() const override { return stats_; }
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
        GLuint fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;
    };

    GlRenderDevice() = default;
    bool Init(const RenderOptions& options, std::string* error);
    void ResizeTargets();
    void MakeTarget(Target& t, int w, int h, bool withDepth);
    void FreeTarget(Target& t);
    MeshEntry* MeshFor(const MeshPtr& mesh);
    GLuint TextureFor(const TexturePtr& texture);
    void CollectGarbage();

    void DrawShadowPass(const SceneView& view);
    void DrawSky(const SceneView& view, const Matrix4x4& viewProj);
    void DrawBatches(const SceneView& view, const Matrix4x4& viewProj, bool transparent);
    void DrawParticles(const SceneView& view, const Matrix4x4& viewProj);
    void SetLightingUniforms(GlProgram& p, const SceneView& view);
    void UploadInstances(const std::vector<SceneView::MeshBatch>& a,
                         const std::vector<SceneView::MeshBatch>& b);
    void BindInstances(GLuint vao, size_t firstMatrix);
    void Resolve();
    void Count(int64_t triangles, int instances, bool scene);

    std::unique_ptr<SdlWindow> window_;
    std::function<void(const void*)> handler_;
    std::string description_;
    bool gles_ = false;
    int width_ = 0, height_ = 0;
    int shadowSize_ = 2048;

    GlProgram lit_, shadow_, sky_, particle_, ui_, bright_, blur_, composite_;
    GLuint emptyVao_ = 0;
    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<float> instanceData_;
    std::vector<size_t> casterOffset_, batchOffset_;  // first matrix of each batch in instanceData_
    GLuint particleVao_ = 0, particleVbo_ = 0, particleIbo_ = 0;
    size_t particleQuadCapacity_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    GLuint whiteTexture_ = 0, particleTexture_ = 0;

    Target scene_, final_, bloomA_, bloomB_;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;

    bool inFrame_ = false;
    bool resolved_ = false;
    bool hasFrame_ = false;
    SceneView::Post post_;
    RenderStats current_;
    RenderStats stats_;
    uint64_t frameNumber_ = 0;
};

}  // namespace nr
