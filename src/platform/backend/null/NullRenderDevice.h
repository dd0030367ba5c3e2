#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace nr {

// The headless renderer: draws nothing and records what it was asked to draw, so tests can
// assert on it. It has no pixels, so SaveScreenshot fails with a message that says so (use the
// GL device with the offscreen driver for pictures).
class NullRenderDevice : public RenderDevice {
public:
    // `recordScenes` false: a headless run that shows nothing, so the renderer builds no views.
    explicit NullRenderDevice(int w = 1280, int h = 720, bool recordScenes = true);

    // What one DrawScene call asked for.
    struct SceneRecord {
        SceneView::Clear clear = SceneView::Clear::Sky;
        Color background;
        bool hasSky = false;
        bool sunShadows = false;
        int batches = 0;
        int instances = 0;
        int shadowCasters = 0;
        int particles = 0;
        int lights = 0;
        bool bloom = false;
        bool grading = false;
    };

    std::string description() const override { return "null renderer"; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    // A window of another size from the next frame on (layout tests of phone shapes).
    void Resize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    void BeginFrame() override;
    void DrawScene(const SceneView& view) override;
    void DrawUi(const UiDrawList& list) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) override;
    const RenderStats& stats() const override { return stats_; }
    bool drawsScenes() const override { return recordScenes_; }

    // The records of the last finished frame, and of the frame being drawn.
    std::vector<SceneRecord> lastFrame;
    int lastUiBatches = 0;
    int lastUiTriangles = 0;
    int64_t framesFinished = 0;

private:
    int width_, height_;
    bool recordScenes_;
    std::vector<SceneRecord> current_;
    int uiBatches_ = 0, uiTriangles_ = 0;
    RenderStats building_;
    RenderStats stats_;
};

// The headless renderer at the default window size, recording nothing.
std::unique_ptr<RenderDevice> CreateNullRenderDevice();

}  // namespace nr
