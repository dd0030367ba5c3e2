// What the render system hands the device: culling, batching, lights, shadows, cameras.
#include <gtest/gtest.h>

#include "platform/backend/null/NullRenderDevice.h"
#include "platform/object/ProjectSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// Fixture with a render system, a null device and a main camera. Tests look at the result in two
// ways: View() builds the camera's view directly, while world_.Step() runs a whole frame, after
// which the system's statistics and the device's recorded views can be read.
class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        system_ = world_->GetSystem<RenderSystem>();
        system_->SetDevice(&device_);
        GameObject* cam = world_->CreateObject("Camera");
        cam->tag = "MainCamera";
        camera_ = cam->AddComponent<Camera>();  // at the origin looking along +Z
        mesh_ = MeshBuilder::Box({1, 1, 1});
        material_ = std::make_shared<Material>();
    }
    // Calls that give only a position share one mesh and one material, so their boxes can be
    // batched together. Pass a material or mesh of its own to keep a renderer in a separate batch.
    MeshRenderer* Add(Vector3 pos, MaterialPtr mat = nullptr, MeshPtr mesh = nullptr) {
        GameObject* go = world_->CreateObject("Thing");
        go->transform()->SetPosition(pos);
        go->AddComponent<MeshFilter>()->mesh = mesh ? mesh : mesh_;
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(mat ? mat : material_);
        return r;
    }
    SceneView View() {
        SceneView v;
        system_->BuildView(*camera_, v);
        return v;
    }
    // Declared before world_, so it is destroyed after it: the world's render system was given
    // this device's address and must not outlive it.
    NullRenderDevice device_;
    test::TestWorld world_;
    RenderSystem* system_ = nullptr;
    Camera* camera_ = nullptr;
    MeshPtr mesh_;
    MaterialPtr material_;
};

TEST_F(RenderSystemTest, IdenticalMeshAndMaterialBatchAndHiddenThingsAreCulled) {
    // Boxes at x = -2 to 2, all in view with the shared mesh and material: one batch of five
    // instances.
    for (int i = 0; i < 5; ++i) Add({static_cast<float>(i) - 2, 0, 10});
    Add({0, 0, -10});                               // behind the camera
    Add({0, 0, 2000});                              // beyond the far plane
    Add({1, 1, 12}, std::make_shared<Material>());  // another material
    MeshRenderer* hidden = Add({0, 2, 10});
    hidden->enabled = false;
    MeshRenderer* inactive = Add({0, 3, 10});
    inactive->gameObject()->SetActive(false);
    MeshRenderer* otherLayer = Add({0, -2, 10});
    otherLayer->gameObject()->layer = 9;
    // Clears only bit 9, so every layer but the one just given to otherLayer is still drawn.
    camera_->cullingMask = ~(1 << 9);

    SceneView v = View();
    ASSERT_EQ(v.batches.size(), 2u);
    // The order of the batches is not part of what is tested, so the larger and the smaller count
    // are compared instead of fixed positions.
    size_t counts[2] = {v.batches[0].instances.size(), v.batches[1].instances.size()};
    EXPECT_EQ(std::max(counts[0], counts[1]), 5u);
    EXPECT_EQ(std::min(counts[0], counts[1]), 1u);

    world_.Step(1);
    const auto& stats = system_->frameStats();
    // The five shared boxes and the one with another material.
    EXPECT_EQ(stats.visibleRenderers, 6);
    // Only the boxes behind the camera and beyond the far plane count as culled. The disabled, the
    // inactive and the masked-out renderer are in neither number.
    EXPECT_EQ(stats.culledRenderers, 2);
    EXPECT_EQ(stats.batches, 2);
    EXPECT_EQ(system_->drawCallsPerFrame(), 2);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(world_->FindObjectsOfType<MeshRenderer>()[0]->isVisible());
}

TEST_F(RenderSystemTest, SunShadowsReachCastersOutsideTheView) {
    GameObject* sunObj = world_->CreateObject("Sun");
    sunObj->transform()->SetEulerAngles({50, 0, 0});
    Light* sun = sunObj->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    GameObject* pointObj = world_->CreateObject("Lamp");
    pointObj->transform()->SetPosition({0, 1, 8});
    pointObj->AddComponent<Light>()->type = LightType::Point;
    GameObject* farLamp = world_->CreateObject("Far lamp");
    farLamp->transform()->SetPosition({0, 1, -50});
    farLamp->AddComponent<Light>()->type = LightType::Point;

    Add({0, 0, 10});
    // Behind and above the camera, towards the sun: out of view, but its shadow reaches into it.
    MeshRenderer* behind = Add({0, 8, -6});
    MeshRenderer* noShadow = Add({1, 0, 10});
    noShadow->shadowCastingMode = ShadowCastingMode::Off;
    noShadow->SetSharedMaterial(std::make_shared<Material>());

    SceneView v = View();
    ASSERT_TRUE(v.hasSun);
    EXPECT_TRUE(v.sunShadows);
    // The sun is not in this list; it is reported through hasSun.
    EXPECT_EQ(v.lights.size(), 1u) << "the lamp in view, not the one 50 m behind";
    // Instances are summed because a batch may hold several renderers, so the number of batches
    // would not tell how many objects are drawn or cast.
    size_t casters = 0, drawn = 0;
    for (auto& b : v.shadowCasters) casters += b.instances.size();
    for (auto& b : v.batches) drawn += b.instances.size();
    EXPECT_EQ(drawn, 2u);
    EXPECT_EQ(casters, 2u) << "the box in view and the one behind; not the one that casts none";
    // Being in the shadow map alone does not make a renderer visible.
    EXPECT_FALSE(behind->isVisible());

    // Every point the camera sees within the shadow distance lands inside the shadow map.
    for (Vector3 p : {Vector3{0, 0, 10}, Vector3{-5, 0, 20}, Vector3{5, 2, 40}}) {
        // The matrix maps the world into a cube from -1 to 1 on each axis. A point outside it
        // would miss the map in x or y, or its depth range in z.
        Vector3 s = v.shadowMatrix.MultiplyPoint(p);
        EXPECT_LE(std::fabs(s.x), 1.0f);
        EXPECT_LE(std::fabs(s.y), 1.0f);
        EXPECT_LE(std::fabs(s.z), 1.0f);
    }
    // The global switch wins over the light, which still asks for soft shadows.
    RenderSettings::shadowsEnabled = false;
    EXPECT_FALSE(View().sunShadows);
}

TEST_F(RenderSystemTest, ClosedCastersGoIntoTheShadowMapByTheirFrontFacesOnly) {
    GameObject* sunObj = world_->CreateObject("Sun");
    sunObj->transform()->SetEulerAngles({50, 0, 0});
    Light* sun = sunObj->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;

    MeshRenderer* solid = Add({0, 0, 10});
    MeshRenderer* plane = Add({2, 0, 10}, nullptr, MeshBuilder::Plane(2, 2, 1, Color::white()));
    // This box and the next share the mesh of the solid one, so each needs its own material for
    // bothFaces below to find its batch. The plane can keep the shared material because its mesh
    // differs.
    MeshRenderer* mirrored = Add({-2, 0, 10}, std::make_shared<Material>());
    // A negative scale on one axis reverses the winding of the triangles, so what the mesh has as
    // front faces count as back faces.
    mirrored->transform()->SetLocalScale({-1, 1, 1});
    MeshRenderer* twoSided = Add({0, 2, 10}, std::make_shared<Material>());
    // Two-sided casting is asked for here by the renderer, and by the material in the next case;
    // either is enough.
    twoSided->shadowCastingMode = ShadowCastingMode::TwoSided;
    auto doubleSided = std::make_shared<Material>();
    doubleSided->doubleSided = true;
    MeshRenderer* thin = Add({0, 4, 10}, doubleSided);

    SceneView v = View();
    // Finds the caster batch of a renderer by its material and mesh together. A renderer without
    // one is reported as a failure, and the value returned then only completes the call.
    auto bothFaces = [&](MeshRenderer* r) {
        for (const auto& b : v.shadowCasters)
            if (b.material == r->sharedMaterial() && b.mesh == r->GetComponent<MeshFilter>()->mesh) return b.bothFaces;
        ADD_FAILURE() << r->gameObject()->name << " casts no shadow";
        return true;
    };
    EXPECT_FALSE(bothFaces(solid)) << "a closed box";
    EXPECT_TRUE(bothFaces(plane)) << "an open plane";
    EXPECT_TRUE(bothFaces(mirrored)) << "mirrored, its back faces turn to the sun";
    EXPECT_TRUE(bothFaces(twoSided));
    EXPECT_TRUE(bothFaces(thin)) << "a double-sided material";
    // In the camera's batches the flag is set even for the closed box, which is one-sided as a
    // caster.
    for (const auto& b : v.batches) EXPECT_TRUE(b.bothFaces) << "only casters are drawn one-sided";
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderAndTheNullDeviceRecordsThem) {
    GameObject* overlay = world_->CreateObject("Overlay camera");
    Camera* c2 = overlay->AddComponent<Camera>();
    c2->depth = 5;
    // The two cameras clear differently so that the recorded views show which camera each came
    // from. Clearing depth alone keeps the picture of the camera drawn before.
    c2->clearFlags = CameraClearFlags::Depth;
    camera_->depth = -1;
    camera_->clearFlags = CameraClearFlags::SolidColor;
    world_.Step(1);
    // One view is recorded per camera, the lower depth first: -1, then 5.
    ASSERT_EQ(device_.lastFrame.size(), 2u);
    EXPECT_EQ(device_.lastFrame[0].clear, SceneView::Clear::SolidColor);
    EXPECT_EQ(device_.lastFrame[1].clear, SceneView::Clear::DepthOnly);
    std::string error;
    // The null device has no picture to save, so it must return false and say why instead of
    // seeming to succeed.
    EXPECT_FALSE(device_.SaveScreenshot("/tmp/never.png", &error));
    EXPECT_NE(error.find("null renderer"), std::string::npos);
}

TEST_F(RenderSystemTest, PreparedViewsHoldParticleSystemsThatHaveNotEmittedYet) {
    GameObject* fx = world_->CreateObject("Sparks");
    fx->transform()->SetPosition({0, 0, 10});
    ParticleSystem* ps = fx->AddComponent<ParticleSystem>();
    // Without this the step below could start the system, and the test needs one that has no
    // particles.
    ps->main.playOnAwake = false;
    ps->additive = true;
    world_.Step(1);
    ASSERT_EQ(ps->particleCount(), 0);
    // A frame's view has nothing to draw for it; the view the device prepares from has one
    // clear particle at the emitter, so the additive program is built while the scene loads.
    EXPECT_TRUE(View().particles.empty());
    SceneView prepared;
    // Passing false asks for the view used for preparation; View() leaves this argument at its
    // default and gets a frame's view.
    system_->BuildView(*camera_, prepared, false);
    ASSERT_EQ(prepared.particles.size(), 1u);
    const SceneView::ParticleBatch& pb = prepared.particles[0];
    // The batch must carry the system's blend mode, or the wrong program would be prepared.
    EXPECT_TRUE(pb.additive);
    ASSERT_EQ(pb.particles.size(), 1u);
    EXPECT_EQ(pb.particles[0].color.a, 0);
    EXPECT_NEAR(Vector3::Distance(pb.particles[0].position, {0, 0, 10}), 0, 1e-4f);
}

TEST_F(RenderSystemTest, QualityPresetsSwitchShadowsAndBloom) {
    GameObject* sunObj = world_->CreateObject("Sun");
    sunObj->transform()->SetEulerAngles({50, 0, 0});
    Light* sun = sunObj->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    camera_->gameObject()->AddComponent<PostProcessing>()->bloom = true;
    Add({0, 0, 10});

    SceneView v = View();
    // -1 means that no level has been chosen, so no preset limits the light's shadows or the
    // camera's bloom.
    EXPECT_EQ(QualitySettings::level(), -1);
    EXPECT_TRUE(v.sunShadows && v.post.bloom) << "everything on until a level is chosen";

    // The presets shipped in project settings, lowest first.
    const struct {
        const char* name;
        bool shadows, bloom;
        int fps;
    } cases[] = {{"Low", false, false, 30}, {"Medium", true, false, 60}, {"High", true, true, 60}};
    for (const auto& c : cases) {
        std::string error;
        ASSERT_TRUE(QualitySettings::SetQualityLevel(c.name, &error)) << error;
        // Built anew after each choice, since a view holds the settings that were in force when it
        // was built.
        v = View();
        EXPECT_EQ(v.sunShadows, c.shadows) << c.name;
        EXPECT_EQ(v.post.bloom, c.bloom) << c.name;
        EXPECT_EQ(QualitySettings::targetFrameRate(), c.fps) << c.name;
    }

    // A bad choice or a broken preset is refused and leaves the last level in force.
    ProjectSettings::Get().quality.push_back({{"name", "Broken"}, {"bloom", "no"}});
    for (const char* name : {"Ultra", "Broken"}) {
        std::string error;
        EXPECT_FALSE(QualitySettings::SetQualityLevel(name, &error)) << name;
        // The message must name the cause: the unknown level, or the field that is wrong. Wrapping
        // the literal in std::string compares the text, not the pointers.
        EXPECT_NE(error.find(name == std::string("Ultra") ? "Ultra" : "bloom"), std::string::npos) << error;
    }
    // Levels can also be chosen by index, and the error argument left out. With the broken preset
    // added there are four, so 7 is out of range.
    EXPECT_FALSE(QualitySettings::SetQualityLevel(7));
    // Index 2 is High, the last choice in the loop above that was accepted.
    EXPECT_EQ(QualitySettings::level(), 2);
    // Bloom is on only in High, so this shows that the refused presets did not change the settings
    // in use either.
    EXPECT_TRUE(View().post.bloom);
}

}  // namespace
}  // namespace nr
