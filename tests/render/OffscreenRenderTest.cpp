// A small known scene drawn offscreen with real GL and GLES, checked at chosen pixels.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "render/RenderTestKit.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

constexpr int kW = 320, kH = 180;

class OffscreenRenderTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        std::string why;
        device_ = test::OffscreenDevice(GetParam(), kW, kH, &why);
        if (!device_) GTEST_SKIP() << "offscreen " << (GetParam() ? "GLES 3.0" : "GL 3.3") << " unavailable: " << why;
        world_->GetSystem<RenderSystem>()->SetDevice(device_.get());

        RenderSettings::skybox = Material::MakeGradientSky({0.1f, 0.3f, 0.9f}, {0.6f, 0.8f, 1.0f}, {0.5f, 0.5f, 0.5f});
        GameObject* cam = world_->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({-5, 4, -8});
        cam->transform()->LookAt(Vector3{0, 1, 0});
        camera_ = cam->AddComponent<Camera>();

        GameObject* sun = world_->CreateObject("Sun");
        sun->transform()->SetForward(sunDir_);
        Light* l = sun->AddComponent<Light>();
        l->type = LightType::Directional;
        l->shadows = LightShadows::Soft;
        l->shadowStrength = 1;

        ground_ = Add("Ground", MeshBuilder::Plane(40, 40, 1, {0.8f, 0.8f, 0.8f}), {0, 0, 0});
        box_ = Add("Box", MeshBuilder::Box({2, 2, 2}), {0, 1, 0});
    }

    MeshRenderer* Add(const char* name, MeshPtr mesh, Vector3 pos) {
        GameObject* go = world_->CreateObject(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::make_shared<Material>());
        return r;
    }

    // The pixel (from the top left) where a world point lands.
    test::Rgb At(TexturePtr frame, Vector3 world) {
        Vector3 s = camera_->WorldToScreenPoint(world);
        int x = static_cast<int>(s.x), y = kH - 1 - static_cast<int>(s.y);
        EXPECT_TRUE(x >= 0 && x < kW && y >= 0 && y < kH) << "point off screen";
        return test::PixelAt(*frame, std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1));
    }

    TexturePtr Frame(const char* name) {
        world_.Step(1);
        return test::ReadFrame(*device_, std::string(name) + (GetParam() ? "-gles" : "-gl"));
    }

    std::unique_ptr<RenderDevice> device_;  // outlives the world's render system
    test::TestWorld world_;
    Camera* camera_ = nullptr;
    MeshRenderer* ground_ = nullptr;
    MeshRenderer* box_ = nullptr;
    Vector3 sunDir_ = Vector3{-0.6f, -0.6f, 0.5f}.Normalized();
};

TEST_P(OffscreenRenderTest, SkyLitAndShadowedSurfacesLandWhereExpected) {
    TexturePtr f = Frame("known-scene");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->width, kW);
    EXPECT_EQ(f->height, kH);

    test::Rgb sky = test::PixelAt(*f, kW / 2, 1);
    EXPECT_GT(sky.b, sky.r + 40) << "top of the picture should be blue sky";

    // The box: its -Z face turns to the sun, its -X face away from it.
    test::Rgb lit = At(f, {0, 1, -1.01f});
    test::Rgb unlit = At(f, {-1.01f, 1, 0});
    EXPECT_GT(lit.sum(), unlit.sum() + 60);
    EXPECT_NEAR(lit.r, lit.b, 40) << "a white box stays about white";

    // Ground under the box's shadow (the box's top centre cast along the sun) and in full sun.
    Vector3 shadowed = Vector3{0, 2, 0} + sunDir_ * (2 / -sunDir_.y);
    test::Rgb inShadow = At(f, shadowed);
    test::Rgb inSun = At(f, {3, 0, -3});
    EXPECT_GT(inSun.sum(), inShadow.sum() + 60);
    EXPECT_LT(std::abs(inSun.b - sky.b) + std::abs(inSun.r - sky.r), 400);  // geometry is drawn, not sky
    EXPECT_LT(inSun.b, sky.b);
}

TEST_P(OffscreenRenderTest, SkyShowsWhereverNothingCoversItAboveAndBelowTheHorizon) {
    // Level eyes 4 m up: the horizon runs across the middle of the picture. A tower rises
    // through it, and beyond the ground's far edge (40 m ahead, below the horizon) the sky's
    // lower half shows.
    camera_->transform()->SetPosition({0, 4, -20});
    camera_->transform()->LookAt(Vector3{0, 4, 0});
    Add("Tower", MeshBuilder::Box({2, 12, 2}), {0, 6, 0});
    TexturePtr f = Frame("horizon");
    ASSERT_TRUE(f);
    test::Rgb above = test::PixelAt(*f, kW / 2 - 60, kH / 2 - 20);
    test::Rgb below = test::PixelAt(*f, kW / 2 - 60, kH / 2 + 6);
    test::Rgb tower = At(f, {0, 9, -1.01f});
    EXPECT_GT(above.b, above.r + 40) << "open sky above the horizon";
    EXPECT_GT(below.b, below.r + 20) << "open sky below the horizon, past the ground";
    EXPECT_GT(below.sum(), 300) << "the sky is drawn there, not left black";
    EXPECT_NEAR(tower.r, tower.b, 40) << "the white tower covers the sky above the horizon";
    EXPECT_GT(std::abs(tower.b - above.b) + std::abs(tower.r - above.r), 60);
    test::Rgb ground = At(f, {-3, 0, 0});
    EXPECT_NEAR(ground.r, ground.b, 40) << "the grey ground covers the sky below it";
}

TEST_P(OffscreenRenderTest, MaterialSkyAndGradingChangesShowOnTheNextFrame) {
    box_->sharedMaterial()->SetColor("_Color", Color::red());
    RenderSettings::skybox = Material::MakeGradientSky({0.9f, 0.2f, 0.1f}, {0.9f, 0.5f, 0.2f}, {0.5f, 0.5f, 0.5f});
    TexturePtr f = Frame("changed");
    ASSERT_TRUE(f);
    test::Rgb face = At(f, {0, 1, -1.01f});
    EXPECT_GT(face.r, face.g + 80);
    test::Rgb sky = test::PixelAt(*f, kW / 2, 1);
    EXPECT_GT(sky.r, sky.b + 60);

    PostProcessing* pp = camera_->gameObject()->AddComponent<PostProcessing>();
    pp->bloom = false;
    pp->colorGrading = true;
    pp->saturation = 0;
    f = Frame("graded");
    ASSERT_TRUE(f);
    face = At(f, {0, 1, -1.01f});
    EXPECT_NEAR(face.r, face.g, 6) << "saturation 0 leaves grey";
    EXPECT_NEAR(face.g, face.b, 6);
}

TEST_P(OffscreenRenderTest, InterfaceIsDrawnOverTheSceneWithinItsClip) {
    world_.Step(1);
    SceneView view;
    world_->GetSystem<RenderSystem>()->BuildView(*camera_, view);
    auto quad = [](UiDrawList& ui, float x0, float y0, float x1, float y1, Color c) {
        uint32_t b = static_cast<uint32_t>(ui.vertices.size());
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
            ui.vertices.push_back({x, y, 0, 0, c.r, c.g, c.b, c.a});
        ui.indices.insert(ui.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    };
    UiDrawList ui;
    quad(ui, 10, 10, 60, 40, Color::green());
    quad(ui, 100, 10, 200, 40, Color::red());
    ui.batches.push_back(UiBatch{nullptr, 0, 6, {0, 0, -1, -1}});
    ui.batches.push_back(UiBatch{nullptr, 6, 6, {100, 10, 50, 30}});  // only the left half shows
    device_->BeginFrame();
    device_->DrawScene(view);
    device_->DrawUi(ui);
    device_->EndFrame();
    TexturePtr f = test::ReadFrame(*device_, std::string("ui") + (GetParam() ? "-gles" : "-gl"));
    ASSERT_TRUE(f);
    test::Rgb g = test::PixelAt(*f, 30, 20);
    EXPECT_EQ(g.g, 255);
    EXPECT_LT(g.r, 10);
    test::Rgb inClip = test::PixelAt(*f, 120, 20);
    test::Rgb outClip = test::PixelAt(*f, 170, 20);
    EXPECT_EQ(inClip.r, 255);
    EXPECT_LT(inClip.g, 10);
    EXPECT_LT(outClip.r, 250) << "clipped away: the scene shows";
    EXPECT_GT(device_->stats().drawCalls, 3);
}

TEST_P(OffscreenRenderTest, GradingMatchesItsFormula) {
    box_->sharedMaterial()->SetColor("_Color", Color(0.8f, 0.45f, 0.2f));
    Vector3 face{0, 1, -1.01f};
    TexturePtr f = Frame("ungraded");
    ASSERT_TRUE(f);
    test::Rgb in = At(f, face);
    PostProcessing* pp = camera_->gameObject()->AddComponent<PostProcessing>();
    pp->bloom = false;
    pp->colorGrading = true;
    // Exposure and tint, then saturation about the luma, then contrast about mid grey.
    auto expected = [&](float exposure, float contrast, float saturation, Color tint) {
        float c[3] = {in.r / 255.0f, in.g / 255.0f, in.b / 255.0f}, k[3] = {tint.r, tint.g, tint.b};
        for (int i = 0; i < 3; ++i) c[i] *= std::exp2(exposure) * k[i];
        float luma = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
        int out[3];
        for (int i = 0; i < 3; ++i) {
            float v = ((luma + (c[i] - luma) * saturation) - 0.5f) * contrast + 0.5f;
            out[i] = static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        }
        return test::Rgb{out[0], out[1], out[2]};
    };
    const struct {
        float exposure, contrast, saturation;
        Color tint;
    } cases[] = {
        {0, 1, 1, Color::white()},                 // changes nothing
        {0.5f, 1, 1, Color::white()},              // per channel
        {0, 1.3f, 1, Color(1, 0.8f, 0.6f)},        // per channel, tinted
        {-0.3f, 0.8f, 0.4f, Color::white()},       // mixes channels
        {0.2f, 1.1f, 1.6f, Color(0.9f, 1, 1.1f)},  // mixes channels the other way
    };
    for (const auto& c : cases) {
        pp->exposure = c.exposure;
        pp->contrast = c.contrast;
        pp->saturation = c.saturation;
        pp->tint = c.tint;
        f = Frame("graded-case");
        ASSERT_TRUE(f);
        test::Rgb got = At(f, face), want = expected(c.exposure, c.contrast, c.saturation, c.tint);
        SCOPED_TRACE(testing::Message() << "exposure " << c.exposure << " contrast " << c.contrast << " saturation "
                                        << c.saturation);
        EXPECT_NEAR(got.r, want.r, 3);
        EXPECT_NEAR(got.g, want.g, 3);
        EXPECT_NEAR(got.b, want.b, 3);
    }
}

// Point and spot lights reach the ground all the way to their range or cone edge and not past
// it, though the big ground is drawn lit only within the lights' box on screen.
TEST_P(OffscreenRenderTest, LightsReachTheirWholeRangeAndNoFurther) {
    GameObject* lampObj = world_->CreateObject("Lamp");
    Light* lamp = lampObj->AddComponent<Light>();
    lamp->intensity = 3;
    lamp->color = {1, 0.6f, 0.3f};
    const Vector3 foot{3, 0, -3};
    const struct {
        LightType type;
        float height, range, spotAngle;
        float inside, outside;  // distances from the foot along the ground, metres
    } cases[] = {
        // Half a metre up with 1.5 m of range: the pool's edge is 1.41 m out.
        {LightType::Point, 0.5f, 1.5f, 30, 0.75f * std::sqrt(2.0f), 1.3f * std::sqrt(2.0f)},
        // Straight down from 2 m with a 40 degree cone: the pool's edge is 0.73 m out.
        {LightType::Spot, 2, 4, 40, 0.6f * 2 * std::tan(20 * Mathf::Deg2Rad), 1.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type == LightType::Point ? "point light" : "spot light");
        lamp->type = c.type;
        lamp->range = c.range;
        lamp->spotAngle = c.spotAngle;
        lampObj->transform()->SetPosition(foot + Vector3{0, c.height, 0});
        lampObj->transform()->SetForward(Vector3::down());
        lamp->enabled = false;
        TexturePtr dark = Frame("lamp-off");
        lamp->enabled = true;
        TexturePtr lit = Frame("lamp-on");
        ASSERT_TRUE(dark && lit);
        for (Vector3 d : {Vector3::right(), Vector3::left(), Vector3::forward(), Vector3::back()}) {
            Vector3 in = foot + d * c.inside, out = foot + d * c.outside;
            EXPECT_GT(At(lit, in).sum(), At(dark, in).sum() + 20) << "lit at " << in.x << ", " << in.z;
            EXPECT_NEAR(At(lit, out).sum(), At(dark, out).sum(), 3) << "unlit at " << out.x << ", " << out.z;
        }
    }
}

TEST_P(OffscreenRenderTest, OnlyCastersDarkenTheGround) {
    // Below the box's top centre along the sun; in shadow while the box casts, one-sided.
    Vector3 shadowed = Vector3{0, 2, 0} + sunDir_ * (2 / -sunDir_.y);
    TexturePtr cast = Frame("box-casts");
    box_->shadowCastingMode = ShadowCastingMode::Off;
    TexturePtr none = Frame("box-casts-none");
    ASSERT_TRUE(cast && none);
    EXPECT_GT(At(none, shadowed).sum(), At(cast, shadowed).sum() + 60) << "a non-caster leaves no shadow";
    EXPECT_NEAR(At(none, shadowed).sum(), At(none, {3, 0, -3}).sum(), 6) << "the ground there is in full sun";
    // The box still receives light as before and is still drawn.
    EXPECT_NEAR(At(none, {0, 1, -1.01f}).sum(), At(cast, {0, 1, -1.01f}).sum(), 6);
}

TEST_P(OffscreenRenderTest, FlatMeshesLitPerCornerMatchLightingPerPixel) {
    // The box and the ground are flat-shaded, so sky and sun are worked out per corner. Drawn
    // double-sided (seen from outside, the same surfaces), they are lit per pixel: the same
    // picture, shadows and fog included, to a level of rounding.
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 5;
    RenderSettings::fogEndDistance = 40;
    TexturePtr corner = Frame("per-corner");
    for (MeshRenderer* r : {ground_, box_}) {
        auto m = std::make_shared<Material>();
        m->doubleSided = true;
        r->SetSharedMaterial(m);
    }
    TexturePtr pixel = Frame("per-pixel");
    ASSERT_TRUE(corner && pixel);
    int differing = 0, worst = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            test::Rgb a = test::PixelAt(*corner, x, y), b = test::PixelAt(*pixel, x, y);
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            differing += d > 0;
            worst = std::max(worst, d);
        }
    EXPECT_LE(worst, 1);
    EXPECT_LT(differing, kW * kH / 100);
}

TEST_P(OffscreenRenderTest, FramesReadBackAlikeWithAndWithoutPostEffects) {
    // No post effects: the camera draws straight into the window and the screenshot draws the
    // frame again; a neutral grading sends it through the offscreen target. Same picture.
    TexturePtr direct = Frame("direct");
    TexturePtr again = test::ReadFrame(*device_, std::string("direct-again") + (GetParam() ? "-gles" : "-gl"));
    PostProcessing* pp = camera_->gameObject()->AddComponent<PostProcessing>();
    pp->bloom = false;
    pp->colorGrading = true;
    TexturePtr offscreen = Frame("offscreen");
    ASSERT_TRUE(direct && again && offscreen);
    int differing = 0;
    for (int y = 0; y < kH; y += 3)
        for (int x = 0; x < kW; x += 3) {
            test::Rgb a = test::PixelAt(*direct, x, y), b = test::PixelAt(*again, x, y),
                      c = test::PixelAt(*offscreen, x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b || a.r != c.r || a.g != c.g || a.b != c.b;
        }
    EXPECT_EQ(differing, 0);

    // A first camera without effects, then one with them over the right half: what the first
    // drew into the window is carried over and graded with the rest (a bright yellow sky, so a
    // left-over blue one from the frame before would show as a darker grey).
    pp->saturation = 0;
    RenderSettings::skybox = Material::MakeGradientSky({1, 1, 0.2f}, {1, 1, 0.3f}, {0.5f, 0.5f, 0.5f});
    GameObject* plain = world_->CreateObject("Plain camera");
    plain->transform()->SetPosition(camera_->transform()->position());
    plain->transform()->SetRotation(camera_->transform()->rotation());
    plain->AddComponent<Camera>()->depth = -1;
    camera_->rect = {0.5f, 0, 0.5f, 1};
    camera_->clearFlags = CameraClearFlags::Depth;
    TexturePtr mixed = Frame("mixed");
    ASSERT_TRUE(mixed);
    for (int x : {kW / 4, 3 * kW / 4}) {
        test::Rgb sky = test::PixelAt(*mixed, x, 1);
        EXPECT_GT(sky.sum(), 600) << "x " << x;
        EXPECT_NEAR(sky.r, sky.b, 6) << "x " << x;
    }
}

TEST_P(OffscreenRenderTest, PreparingAViewChangesNoPixelOfTheNextFrames) {
    // Preparing draws the scene, the interface's kinds of texture and every particle program
    // into the window under a one-pixel clip; nothing of it may show, there or anywhere.
    GameObject* fx = world_->CreateObject("Sparks");
    fx->transform()->SetPosition({0, 1, 0});
    fx->AddComponent<ParticleSystem>()->main.playOnAwake = false;
    TexturePtr before = Frame("before-prepare");
    world_->GetSystem<RenderSystem>()->PrepareScene();
    TexturePtr after = Frame("after-prepare");
    ASSERT_TRUE(before && after);
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            test::Rgb a = test::PixelAt(*before, x, y), b = test::PixelAt(*after, x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0);
}

TEST_P(OffscreenRenderTest, APreparedSceneBuildsNoShaderWhenADarkLightBrightensOrMoves) {
    // A lamp that starts dark (a brake light before the first brake) beside the box, and a
    // second surface of its own material far from it: preparing builds every light count both
    // may be drawn with, so brightening the lamp and carrying it to the far surface builds none.
    MeshRenderer* far = Add("Far pad", MeshBuilder::Box({3, 0.5f, 3}), {12, 0.25f, 12});
    auto candy = std::make_shared<Material>();
    candy->colors["_CandyColor"] = {1, 0.3f, 0.3f, 1};
    far->SetSharedMaterial(candy);
    GameObject* lampObj = world_->CreateObject("Lamp");
    lampObj->transform()->SetPosition({0, 2.5f, -2});
    Light* lamp = lampObj->AddComponent<Light>();
    lamp->type = LightType::Point;
    lamp->range = 4;
    lamp->intensity = 0;
    world_->GetSystem<RenderSystem>()->PrepareScene();
    ASSERT_TRUE(Frame("dark-lamp"));
    int64_t built = device_->stats().programsBuilt;
    lamp->intensity = 3;
    ASSERT_TRUE(Frame("lamp-on"));
    EXPECT_EQ(device_->stats().programsBuilt, built) << "lit by the lamp beside the box";
    lampObj->transform()->SetPosition({12, 1.5f, 12});
    ASSERT_TRUE(Frame("lamp-moved"));
    EXPECT_EQ(device_->stats().programsBuilt, built) << "lit by the lamp over the far pad";
}

TEST_P(OffscreenRenderTest, TheSunsDiscAndGlowShowAroundItAndNowhereElse) {
    // Looking towards the sun: its disc is bright, and away from it the sky is what it is
    // without a sun to within a level (the glow is left out where it adds less than that). With
    // the sun behind the camera the whole sky is the sunless one.
    Vector3 toSun = -sunDir_;
    auto sky = [&](float sunSize) {
        MaterialPtr m = Material::MakeGradientSky({0.1f, 0.3f, 0.9f}, {0.6f, 0.8f, 1.0f}, {0.5f, 0.5f, 0.5f});
        m->floats["_SunSize"] = sunSize;
        RenderSettings::skybox = m;
    };
    for (bool facing : {true, false}) {
        Vector3 eye{0, 30, 0};
        camera_->transform()->SetPosition(eye);
        camera_->transform()->LookAt(eye + (facing ? toSun : Vector3{-toSun.x, toSun.y, -toSun.z}) * 10);
        sky(2.5f);
        TexturePtr with = Frame(facing ? "sun-ahead" : "sun-behind");
        sky(0);
        TexturePtr without = Frame(facing ? "no-sun-ahead" : "no-sun-behind");
        ASSERT_TRUE(with && without);
        if (facing) {
            test::Rgb disc = At(with, eye + toSun * 100), plain = At(without, eye + toSun * 100);
            EXPECT_GT(disc.sum(), plain.sum() + 60) << "the disc";
            // Some 10 degrees off it (the view is 60 degrees over 180 pixels) the glow still adds
            // about a tenth of the sun.
            Vector3 s = camera_->WorldToScreenPoint(eye + toSun * 100);
            int gx = std::clamp(static_cast<int>(s.x) + 30, 0, kW - 1);
            int gy = std::clamp(kH - 1 - static_cast<int>(s.y), 0, kH - 1);
            EXPECT_GT(test::PixelAt(*with, gx, gy).sum(), test::PixelAt(*without, gx, gy).sum() + 20) << "the glow";
        }
        int far = 0;
        for (int y = 0; y < kH; y += 2)
            for (int x = 0; x < kW; x += 2) {
                Vector3 s = camera_->WorldToScreenPoint(eye + toSun * 100);
                float dx = static_cast<float>(x) - s.x, dy = static_cast<float>(kH - 1 - y) - s.y;
                // Some 40 degrees off the sun (the view is 60 degrees high, 180 pixels).
                if (facing && dx * dx + dy * dy < 120.0f * 120.0f) continue;
                test::Rgb a = test::PixelAt(*with, x, y), b = test::PixelAt(*without, x, y);
                far += std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1;
            }
        EXPECT_EQ(far, 0) << (facing ? "away from the sun" : "the sun behind");
    }
}

TEST_P(OffscreenRenderTest, ScreenshotsKeepEveryCameraDrawnStraightIntoTheWindow) {
    // A second camera drawing into a corner of the screen (a dialogue's showroom frame) over the
    // main one, neither with post effects: the screenshot draws both again, not the first alone.
    GameObject* inset = world_->CreateObject("Inset camera");
    inset->transform()->SetPosition({0, 1, -500});
    Camera* c = inset->AddComponent<Camera>();
    c->depth = 10;
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = {1, 0, 1, 1};
    c->rect = {0, 0.5f, 0.5f, 0.5f};  // the top left quarter
    for (int shot = 0; shot < 2; ++shot) {
        TexturePtr frame = Frame("inset");
        ASSERT_TRUE(frame);
        test::Rgb in = test::PixelAt(*frame, kW / 4, kH / 4), out = test::PixelAt(*frame, 3 * kW / 4, 3 * kH / 4);
        EXPECT_TRUE(in.r > 240 && in.g < 15 && in.b > 240)
            << "shot " << shot << ": " << in.r << "," << in.g << "," << in.b;
        EXPECT_FALSE(out.r > 240 && out.g < 15 && out.b > 240) << "shot " << shot << ": the inset stays in its corner";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, OffscreenRenderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "GLES3" : "GL33"; });

}  // namespace
}  // namespace nr
