#pragma once
#include <unordered_map>
#include <vector>

#include "platform/object/WorldSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SceneView.h"
#include "platform/render/UiDrawList.h"

namespace nr {

// Draws the world each frame: for every enabled camera in depth order it gathers the visible
// renderers (frustum and layer culling), groups identical mesh + material pairs into instanced
// batches, picks the sun and nearby lights, fits the sun's shadow map, collects particles and
// post effects, and hands the lot to the device; the user interface's draw list goes last.
class RenderSystem : public WorldSystem {
public:
    // Counts of the last rendered frame.
    struct FrameStats {
        int cameras = 0;
        int visibleRenderers = 0;
        int culledRenderers = 0;
        int batches = 0;  // instanced mesh draws handed to the device, all cameras
        int shadowCasters = 0;
        int particles = 0;
        int drawCalls = 0;  // what the device issued, every pass included
    };

    // The device is owned by the caller and must outlive the system.
    explicit RenderSystem(RenderDevice* device);

    void Render() override;
    // A new scene is active: its materials are prepared now, while it loads, and once more
    // before its first frame (for what its start-up calls added).
    void OnSceneLoaded() override;

    // Filled by the user-interface system in PostLateUpdate; drawn over the scene. The renderer
    // never clears it.
    UiDrawList& uiDrawList() { return ui_; }
    RenderDevice* device() const { return device_; }
    // Draws through another device from the next frame on (tests put a real one in place of
    // the null one); the caller keeps ownership.
    void SetDevice(RenderDevice* device) { device_ = device; }
    const FrameStats& frameStats() const { return stats_; }
    int drawCallsPerFrame() const { return stats_.drawCalls; }

    // The scene as `camera` sees it (tests and tools use this directly). Not `culled`: every
    // renderer and particle system of the camera's layers, seen or not (one that has not
    // emitted yet as one clear particle at its emitter), and the lights in view dark or not,
    // for Prepare.
    void BuildView(const Camera& camera, SceneView& view, bool culled = true);
    // Has the device build what every enabled camera may draw (Prepare), so that nothing
    // already in the world waits for its shaders when it first comes into view.
    void PrepareScene();
    // World to the sun's shadow clip space, covering the camera's view out to `distance` metres;
    // steps in whole shadow-map texels so edges do not crawl as the camera moves.
    static Matrix4x4 FitSunShadow(const Camera& camera, const Vector3& lightDirection, float distance,
                                  int mapSize = 1024);

private:
    struct BatchKey {
        const Mesh* mesh;
        const Material* material;
        int subMesh;
        bool receive;
        bool bothFaces;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash {
        size_t operator()(const BatchKey& k) const {
            size_t h = std::hash<const void*>()(k.mesh);
            h ^= std::hash<const void*>()(k.material) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            return h ^ (static_cast<size_t>(k.subMesh) << 2) ^ static_cast<size_t>(k.receive) ^
                   (static_cast<size_t>(k.bothFaces) << 1);
        }
    };
    static void AddInstance(std::vector<SceneView::MeshBatch>& batches,
                            std::unordered_map<BatchKey, size_t, BatchKeyHash>& index, const MeshPtr& mesh, int subMesh,
                            const MaterialPtr& material, bool receive, bool bothFaces, const Matrix4x4& m);

    RenderDevice* device_;
    UiDrawList ui_;
    SceneView view_;
    std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex_, casterIndex_;
    FrameStats stats_;
    bool prepareBeforeDrawing_ = false;
};

}  // namespace nr
