/*
 * Turns the world into one SceneView per camera and feeds it to the device. Render clears the
 * frame's counts, sorts the enabled cameras by depth and runs BuildView and then DrawScene for
 * each, with the UI list last. Inside BuildView the sun comes before the renderers, because its
 * shadow matrix decides which of them cast. PrepareScene uses the same BuildView without culling
 * and puts the counts back afterwards. The cameras share one view and one pair of batch indexes,
 * so the device must be done with a view before the next is built.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/object/World.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"

namespace nr {

namespace {

// Stands in for a missing material. It has to be one shared object, since batches are keyed by
// material address and a new one per call would split them.
const MaterialPtr& DefaultMaterial() {
    static const MaterialPtr m = [] {
        auto d = std::make_shared<Material>();
        d->name = "Default";
        return d;
    }();
    return m;
}

SceneView::Light ToView(const Light& l) {
    SceneView::Light v;
    v.kind = l.type == LightType::Directional ? SceneView::LightKind::Directional
             : l.type == LightType::Point     ? SceneView::LightKind::Point
                                              : SceneView::LightKind::Spot;
    v.position = l.transform()->position();
    v.direction = l.transform()->forward();
    v.color = l.color;
    v.intensity = l.intensity;
    v.range = l.range;
    v.spotAngle = l.spotAngle;
    return v;
}

// A null world accepts every component.
bool InWorld(const Component* c, const World* w) { return !w || c->gameObject()->world() == w; }

bool LayerVisible(const Camera& cam, const Component* c) {
    // Masking with 31 keeps the shift count valid for a 32-bit value; layer 33 therefore tests the
    // same bit as layer 1.
    int layer = c->gameObject()->layer & 31;
    return (static_cast<uint32_t>(cam.cullingMask) >> layer) & 1u;
}

}  // namespace

RenderSystem::RenderSystem(RenderDevice* device) : device_(device) {}

void RenderSystem::AddInstance(std::vector<SceneView::MeshBatch>& batches,
                               std::unordered_map<BatchKey, size_t, BatchKeyHash>& index, const MeshPtr& mesh,
                               int subMesh, const MaterialPtr& material, bool receive, bool bothFaces,
                               const Matrix4x4& m) {
    BatchKey key{mesh.get(), material.get(), subMesh, receive, bothFaces};
    auto it = index.find(key);
    if (it == index.end()) {
        // The index stores a position rather than a pointer, because push_back may move the
        // batches. The size before the push is the new batch's position.
        it = index.emplace(key, batches.size()).first;
        SceneView::MeshBatch b;
        b.mesh = mesh;
        b.subMesh = subMesh;
        b.material = material;
        b.receiveShadows = receive;
        b.bothFaces = bothFaces;
        batches.push_back(std::move(b));
    }
    batches[it->second].instances.push_back(m);
}

// Encloses the visible slice in a sphere and fits an orthographic box around that, so the box
// keeps its size whichever way the camera turns. The product applies right to left: world to light
// view, the texel shift, then the projection.
Matrix4x4 RenderSystem::FitSunShadow(const Camera& camera, const Vector3& lightDirection, float distance, int mapSize) {
    float n = camera.nearClipPlane;
    // The slice ends at the far plane or the shadow distance, whichever is nearer, but at least
    // 0.1 past the near plane so that it keeps some depth. Near 0.3, far 1000 and distance 80 give
    // 0.3 to 80.
    float f = std::max(std::min(camera.farClipPlane, distance), n + 0.1f);
    Vector3 corners[8];
    int k = 0;
    for (float z : {n, f})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f}) corners[k++] = camera.ViewportToWorldPoint({x, y, z});
    Vector3 center;
    for (const Vector3& c : corners) center += c;
    center = center / 8.0f;
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, center));
    radius = std::ceil(radius);  // whole metres, so the texel size holds still while turning

    Vector3 dir = lightDirection.Normalized();
    // A normalised vector has squared length 1, so a result below 0.5 means the input had no
    // usable direction.
    if (dir.SqrMagnitude() < 0.5f) dir = Vector3::down();
    // LookRotation needs an up vector that is not parallel to the direction, so a nearly vertical
    // sun uses forward instead.
    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    // The flipped z makes the light look down negative z, as the projection below expects: a point
    // 10 m past the centre along the light gets z = -10.
    Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) *
                     Matrix4x4::TRS(center, Quaternion::LookRotation(dir, up), Vector3::one()).Inverse();
    // Snap the world origin to whole texels in light space.
    float texel = 2 * radius / static_cast<float>(std::max(mapSize, 1));
    // The world origin serves as a fixed reference: once it sits on a whole texel, fixed points
    // keep their place within a texel as the camera moves. With texels of 0.1, an origin at x =
    // 3.27 is shifted by 0.03 to 3.3.
    Vector3 o = view.MultiplyPoint3x4(Vector3::zero());
    Matrix4x4 snap =
        Matrix4x4::Translate({std::round(o.x / texel) * texel - o.x, std::round(o.y / texel) * texel - o.y, 0});
    // Casters up to 150 m towards the sun still throw their shadow into view.
    float back = 150;
    // Near and far as distances along the light's view axis; the eye sits at the centre.
    float zn = -(radius + back), zf = radius;
    // Maps zn to -1 and zf to 1. With radius 50 they are -200 and 50, so the z terms are -0.008
    // and 0.6: a caster 200 m towards the sun has z = 200 and lands on -1.6 + 0.6 = -1.
    Matrix4x4 proj;
    proj.at(0, 0) = 1 / radius;
    proj.at(1, 1) = 1 / radius;
    proj.at(2, 2) = -2 / (zf - zn);
    proj.at(2, 3) = -(zf + zn) / (zf - zn);
    return proj * snap * view;
}

void RenderSystem::BuildView(const Camera& cam, SceneView& v, bool culled) {
    World* world = cam.gameObject()->world();
    // The indexes hold positions in batches and shadowCasters, so they must be emptied along with
    // those lists, or old entries would point at the wrong batch or past the end.
    v.batches.clear();
    v.shadowCasters.clear();
    v.particles.clear();
    v.lights.clear();
    batchIndex_.clear();
    casterIndex_.clear();

    v.view = cam.worldToCameraMatrix();
    v.projection = cam.projectionMatrix();
    v.cameraPosition = cam.transform()->position();
    v.viewport = cam.rect;
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            v.clear = SceneView::Clear::Sky;
            break;
        case CameraClearFlags::SolidColor:
            v.clear = SceneView::Clear::SolidColor;
            break;
        case CameraClearFlags::Depth:
            v.clear = SceneView::Clear::DepthOnly;
            break;
        case CameraClearFlags::Nothing:
            v.clear = SceneView::Clear::Nothing;
            break;
    }
    v.background = cam.backgroundColor;
    v.sky = RenderSettings::skybox;
    v.fog.enabled = RenderSettings::fog;
    v.fog.mode = RenderSettings::fogMode == FogMode::Linear        ? SceneView::FogMode::Linear
                 : RenderSettings::fogMode == FogMode::Exponential ? SceneView::FogMode::Exponential
                                                                   : SceneView::FogMode::ExponentialSquared;
    v.fog.color = RenderSettings::fogColor;
    v.fog.density = RenderSettings::fogDensity;
    v.fog.start = RenderSettings::fogStartDistance;
    v.fog.end = RenderSettings::fogEndDistance;
    v.ambientSky = RenderSettings::ambientSkyColor * RenderSettings::ambientIntensity;
    v.ambientGround = RenderSettings::ambientGroundColor * RenderSettings::ambientIntensity;

    auto planes = GeometryUtility::CalculateFrustumPlanes(v.projection * v.view);

    // The sun: the chosen one, else the brightest directional light.
    std::vector<Light*> lights = Light::ActiveLights();
    Light* sun = nullptr;
    // A chosen sun that is disabled or not directional is passed over, and the search below runs
    // instead. There the strict comparison keeps the first of equally bright lights.
    if (Light* s = RenderSettings::sun.get(); s && s->isActiveAndEnabled() && s->type == LightType::Directional)
        sun = s;
    if (!sun)
        for (Light* l : lights)
            if (l->type == LightType::Directional && InWorld(l, world) && (!sun || l->intensity > sun->intensity))
                sun = l;
    v.hasSun = sun != nullptr;
    v.sunShadows = false;
    if (sun) {
        v.sun = ToView(*sun);
        v.sunShadows = sun->shadows != LightShadows::None && RenderSettings::shadowsEnabled && sun->intensity > 0;
        v.shadowStrength = Mathf::Clamp01(sun->shadowStrength);
        // Without shadows the matrix keeps whatever an earlier camera left in the reused view, so
        // it means something only while sunShadows is true.
        if (v.sunShadows)
            v.shadowMatrix = FitSunShadow(cam, v.sun.direction, RenderSettings::shadowDistance,
                                          device_ ? device_->shadowMapSize() : 1024);
    }
    std::vector<std::pair<float, Light*>> others;
    for (Light* l : lights) {
        // A view prepared while the scene loads keeps the dark lights: they may brighten (the
        // brake light, dark until the bike's first update) and need their shaders then.
        if (l == sun || !InWorld(l, world) || (culled && l->intensity <= 0) || !LayerVisible(cam, l)) continue;
        if (l->type == LightType::Directional) {
            // Other lights rank by the distance from the camera to the edge of their range,
            // negative when the camera is inside it. At -1 a directional light beats those that do
            // not reach the camera, but a light 5 m away with range 20 ranks at -15 and goes
            // first.
            others.push_back({-1, l});
            continue;
        }
        Vector3 p = l->transform()->position();
        if (!GeometryUtility::TestPlanesSphere(planes, p, l->range)) continue;
        others.push_back({Vector3::Distance(p, v.cameraPosition) - l->range, l});
    }
    // Only the first eight are kept; stable sorting settles ties at that limit by the order of the
    // active list.
    std::stable_sort(others.begin(), others.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < others.size() && i < 8; ++i) v.lights.push_back(ToView(*others[i].second));

    std::array<Plane, 6> shadowPlanes{};
    if (v.sunShadows) shadowPlanes = GeometryUtility::CalculateFrustumPlanes(v.shadowMatrix);

    for (Renderer* r : Renderer::ActiveRenderers()) {
        if (!InWorld(r, world) || !LayerVisible(cam, r)) continue;
        MeshPtr mesh = r->renderMesh();
        if (!mesh || mesh->triangles.empty()) continue;
        Bounds b = r->bounds();
        // Drawing and casting are decided separately: a renderer outside the camera's view may
        // still throw a shadow into it, and a ShadowsOnly one is never drawn itself.
        bool visible = r->shadowCastingMode != ShadowCastingMode::ShadowsOnly &&
                       (!culled || GeometryUtility::TestPlanesAABB(planes, b));
        bool casts = v.sunShadows && r->shadowCastingMode != ShadowCastingMode::Off &&
                     GeometryUtility::TestPlanesAABB(shadowPlanes, b);
        if (!visible && !casts) {
            stats_.culledRenderers++;
            continue;
        }
        const Matrix4x4& m = r->transform()->localToWorldMatrix();
        // A mirroring matrix turns the mesh inside out, so its back faces would face the sun.
        bool bothFaces = false;
        if (casts) {
            // c0 to c2 are the matrix's axis columns and their triple product is its determinant:
            // a scale of (-1, 1, 1) gives -1, a mirror, and a flattened axis gives 0. An open mesh
            // needs both faces too, as it may turn only its back to the sun.
            Vector3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
                c2{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
            bothFaces = r->shadowCastingMode == ShadowCastingMode::TwoSided ||
                        Vector3::Dot(c0, Vector3::Cross(c1, c2)) <= 0 || !mesh->IsClosed();
            // A see-through part casts nothing, so the inside of the rest may show through it.
            for (const MaterialPtr& mat : r->materials) bothFaces = bothFaces || (mat && mat->transparent);
        }
        int subs = mesh->subMeshCount();
        for (int s = 0; s < subs; ++s) {
            const MaterialPtr* mat = &DefaultMaterial();
            if (!r->materials.empty()) {
                // With fewer materials than submeshes the last one repeats: given 2 materials,
                // submesh 3 uses slot 1. An empty slot leaves the default in place.
                const MaterialPtr& chosen = r->materials[std::min<size_t>(s, r->materials.size() - 1)];
                if (chosen) mat = &chosen;
            }
            // Camera batches always pass true for bothFaces, and casters below always pass true
            // for receive, so a flag that does not matter to a pass never splits its batches.
            if (visible) AddInstance(v.batches, batchIndex_, mesh, s, *mat, r->receiveShadows, true, m);
            // Transparent surfaces let the sun through.
            if (casts && !(*mat)->transparent)
                AddInstance(v.shadowCasters, casterIndex_, mesh, s, *mat, true, bothFaces || (*mat)->doubleSided, m);
        }
        // A renderer kept only for its shadow counts as culled here, and an unculled pass leaves
        // the visible flag alone.
        if (visible && culled) {
            r->visible_ = true;
            stats_.visibleRenderers++;
        } else if (culled) {
            stats_.culledRenderers++;
        }
    }

    for (ParticleSystem* ps : ParticleSystem::ActiveSystems()) {
        if (!InWorld(ps, world) || !LayerVisible(cam, ps)) continue;
        if (ps->particleCount() == 0) {
            // A system that has not emitted yet is prepared with one clear particle at the
            // emitter, so that its first emission does not wait for its program.
            if (culled) continue;
            SceneView::ParticleBatch pb;
            pb.additive = ps->additive;
            pb.texture = ps->texture;
            SceneView::Particle q;
            q.position = ps->transform()->position();
            q.color = Color(1, 1, 1, 0);
            pb.particles.push_back(q);
            v.particles.push_back(std::move(pb));
            continue;
        }
        if (culled && !GeometryUtility::TestPlanesAABB(planes, ps->bounds())) continue;
        SceneView::ParticleBatch pb;
        pb.additive = ps->additive;
        pb.texture = ps->texture;
        pb.particles.reserve(ps->particles().size());
        const auto& life = ps->lifetime;
        for (const auto& p : ps->particles()) {
            // The share of its life the particle has used: age 1 of lifetime 4 gives 0.25, so with
            // an endSize of 0 it is drawn at 0.75 of its size.
            float t = Mathf::Clamp01(p.age / p.lifetime);
            SceneView::Particle q;
            q.position = ps->WorldPosition(p);
            q.rotation = p.rotation;
            q.color = p.color;
            q.size = p.size;
            if (life.enabled) {
                q.color = p.color * Color::Lerp(Color::white(), life.endColor, t);
                q.size = p.size * Mathf::Lerp(1.0f, life.endSize, t);
            }
            pb.particles.push_back(q);
        }
        // Additive blending gives the same sum in any order, so those batches skip the sort.
        if (!pb.additive) {
            // Far to near so nearer smoke covers what is behind it.
            Vector3 fwd = cam.transform()->forward();
            std::sort(pb.particles.begin(), pb.particles.end(), [&](const auto& a, const auto& b) {
                return Vector3::Dot(a.position, fwd) > Vector3::Dot(b.position, fwd);
            });
        }
        // Counted before the move, which takes the particles out of pb.
        stats_.particles += static_cast<int>(pb.particles.size());
        v.particles.push_back(std::move(pb));
    }

    // Starts from defaults because the view is reused; otherwise a camera without PostProcessing
    // would inherit the previous camera's effects.
    v.post = SceneView::Post{};
    if (auto* pp = cam.GetComponent<PostProcessing>(); pp && pp->isActiveAndEnabled()) {
        v.post.bloom = pp->bloom && RenderSettings::bloomEnabled;
        v.post.threshold = pp->threshold;
        v.post.intensity = pp->intensity;
        v.post.radius = pp->blurSize;
        v.post.grading = pp->colorGrading;
        v.post.lut = pp->lut;
        v.post.lutContribution = pp->lutContribution;
        v.post.exposure = pp->exposure;
        v.post.contrast = pp->contrast;
        v.post.saturation = pp->saturation;
        v.post.tint = pp->tint;
    }
    // Added rather than assigned, so the counts sum over all cameras of the frame.
    stats_.batches += static_cast<int>(v.batches.size());
    stats_.shadowCasters += static_cast<int>(v.shadowCasters.size());
}

void RenderSystem::PrepareScene() {
    if (!device_ || !device_->drawsScenes()) return;
    // BuildView adds to stats_, so the last frame's counts are saved here and restored at the end.
    FrameStats kept = stats_;
    for (Camera* c : Camera::allCameras()) {
        if (!c->isActiveAndEnabled()) continue;
        BuildView(*c, view_, false);
        device_->Prepare(view_);
    }
    stats_ = kept;
}

void RenderSystem::OnSceneLoaded() {
    PrepareScene();
    // Stays set while the device draws no scenes, since Render returns before reading it; the
    // first device that does draw then gets the preparation.
    prepareBeforeDrawing_ = true;
}

void RenderSystem::Render() {
    if (!device_) return;
    if (!device_->drawsScenes()) {
        // Nothing is shown: the frame is only counted.
        device_->BeginFrame();
        device_->EndFrame();
        return;
    }
    if (prepareBeforeDrawing_) {
        prepareBeforeDrawing_ = false;
        PrepareScene();
    }
    // Carried over so that drawCallsPerFrame still reports the previous frame, not 0, until
    // EndFrame supplies a new number.
    int lastDraws = stats_.drawCalls;
    stats_ = FrameStats{};
    stats_.drawCalls = lastDraws;
    // Cleared once before all cameras, because BuildView only sets the flag; clearing it per
    // camera would lose what an earlier one saw.
    for (Renderer* r : Renderer::ActiveRenderers()) r->visible_ = false;

    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Cameras of equal depth keep their order from allCameras.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    stats_.cameras = static_cast<int>(cams.size());

    device_->BeginFrame();
    for (Camera* c : cams) {
        BuildView(*c, view_);
        device_->DrawScene(view_);
    }
    device_->DrawUi(ui_);
    device_->EndFrame();
    // Read after EndFrame, because the device's stats describe the last finished frame.
    stats_.drawCalls = device_->stats().drawCalls;
}

}  // namespace nr
