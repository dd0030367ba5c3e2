/*
 * Turns a frame's draw requests into counts. BeginFrame clears the working totals, DrawScene and
 * DrawUi add to them, and EndFrame copies them to the members that readers see. Those members
 * therefore keep describing the last finished frame while the next one is built, and the calls
 * must come in that order.
 */
#include "platform/backend/null/NullRenderDevice.h"

#include "platform/render/Screen.h"

namespace nr {

NullRenderDevice::NullRenderDevice(int w, int h, bool recordScenes)
    : width_(w), height_(h), recordScenes_(recordScenes) {
    Screen::width = w;
    Screen::height = h;
}

std::unique_ptr<RenderDevice> CreateNullRenderDevice() { return std::make_unique<NullRenderDevice>(1280, 720, false); }

// Writes the size to Screen again, so a Resize between frames reaches Screen with the next frame,
// while width() and height() change at once.
void NullRenderDevice::BeginFrame() {
    Screen::width = width_;
    Screen::height = height_;
    current_.clear();
    uiBatches_ = uiTriangles_ = 0;
    building_ = RenderStats{};
}

void NullRenderDevice::DrawScene(const SceneView& view) {
    SceneRecord r;
    r.clear = view.clear;
    r.background = view.background;
    r.hasSky = view.sky != nullptr;
    r.sunShadows = view.hasSun && view.sunShadows;
    r.batches = static_cast<int>(view.batches.size());
    for (const auto& b : view.batches) {
        r.instances += static_cast<int>(b.instances.size());
        // A batch without a mesh still counts its instances but adds no triangles. A submesh of 36
        // indices drawn 10 times adds 12 * 10 = 120.
        int64_t tris = b.mesh ? b.mesh->GetSubMesh(b.subMesh).indexCount / 3 : 0;
        building_.triangles += tris * static_cast<int64_t>(b.instances.size());
    }
    r.shadowCasters = static_cast<int>(view.shadowCasters.size());
    for (const auto& p : view.particles) r.particles += static_cast<int>(p.particles.size());
    r.lights = static_cast<int>(view.lights.size()) + (view.hasSun ? 1 : 0);
    r.bloom = view.post.bloom;
    r.grading = view.post.grading;
    // Count draws as the GL device issues them: one per batch and per particle batch.
    int particleBatches = 0;
    for (const auto& p : view.particles) particleBatches += p.particles.empty() ? 0 : 1;
    building_.sceneDrawCalls += r.batches + particleBatches;
    // Shadow casters count only here and only with sun shadows on: 5 batches, 2 filled particle
    // batches and 3 casters give 7 scene draws and 10 draws in all.
    building_.drawCalls += r.batches + particleBatches + (r.sunShadows ? r.shadowCasters : 0);
    building_.instances += r.instances;
    current_.push_back(r);
}

void NullRenderDevice::DrawUi(const UiDrawList& list) {
    uiBatches_ += static_cast<int>(list.batches.size());
    uiTriangles_ += static_cast<int>(list.indices.size() / 3);
    building_.drawCalls += static_cast<int>(list.batches.size());
}

void NullRenderDevice::EndFrame() {
    lastFrame = current_;
    lastUiBatches = uiBatches_;
    lastUiTriangles = uiTriangles_;
    ++framesFinished;
    // BeginFrame reset the whole struct, so the running frame number is put back before the stats
    // are published.
    building_.frames = framesFinished;
    stats_ = building_;
}

bool NullRenderDevice::SaveScreenshot(const std::string& path, std::string* error) {
    if (error)
        *error = "the null renderer draws no pixels, so there is no picture for " + path +
                 "; run with the GL renderer (the offscreen driver works headless)";
    return false;
}

}  // namespace nr
