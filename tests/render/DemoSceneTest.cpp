// The render demo scene loads from data and draws with shadows, lights, particles and post effects.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/backend/null/NullRenderDevice.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "render/RenderTestKit.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

TEST(DemoScene, LoadsAndBatchesRepeatedProps) {
    RegisterRenderTypes();
    // Declared before the world so that it is destroyed after it: the render system is handed a
    // plain pointer to this device.
    NullRenderDevice device;
    test::TestWorld world;
    world->GetSystem<RenderSystem>()->SetDevice(&device);
    world.Load("demo-render");
    // Half a second of running gives the emitters time to build up the more than 20 particles
    // expected below.
    world.Run(0.5);

    ASSERT_NE(Camera::main(), nullptr);
    ASSERT_TRUE(RenderSettings::skybox);
    EXPECT_EQ(RenderSettings::skybox->shader, "Sky");
    // Stops the test here if no frame was recorded, since the next line reads element 0.
    ASSERT_EQ(device.lastFrame.size(), 1u);
    const auto& rec = device.lastFrame[0];
    EXPECT_TRUE(rec.hasSky);
    EXPECT_TRUE(rec.sunShadows);
    EXPECT_TRUE(rec.bloom);
    EXPECT_GE(rec.lights, 3);
    EXPECT_GT(rec.particles, 20);
    // Five crates from one template share mesh and material: fewer batches than instances.
    EXPECT_LT(rec.batches, rec.instances);
    EXPECT_GT(world->GetSystem<RenderSystem>()->drawCallsPerFrame(), 0);
}

class DemoSceneOffscreen : public ::testing::TestWithParam<bool> {};

// Runs once per backend, with true for GLES and false for desktop GL. A machine that cannot create
// the context skips the test and reports why, so a skip is not proof that the scene draws.
TEST_P(DemoSceneOffscreen, DrawsTheDemoScene) {
    RegisterRenderTypes();
    std::string why;
    auto device = test::OffscreenDevice(GetParam(), 640, 360, &why);
    if (!device) GTEST_SKIP() << "offscreen GL unavailable: " << why;
    test::TestWorld world;
    world->GetSystem<RenderSystem>()->SetDevice(device.get());
    world.Load("demo-render");
    world.Run(1.0);
    TexturePtr f = test::ReadFrame(*device, GetParam() ? "demo-render-gles" : "demo-render-gl");
    ASSERT_TRUE(f);
    // Rows count from the top of the 360-row picture, so row 2 is sky and row 350 is ground. Only
    // the order of the channels is compared, which leaves room for lighting and post effects to
    // change the exact colours.
    test::Rgb sky = test::PixelAt(*f, 320, 2);
    EXPECT_GT(sky.b, sky.r) << "sky at the top";
    test::Rgb ground = test::PixelAt(*f, 40, 350);
    EXPECT_GT(ground.g, ground.b) << "grass at the bottom left";
    // Keep a copy for people to look at when asked to.
    if (const char* dir = std::getenv("NR_RENDER_SHOTS")) {
        // Does nothing when the directory already exists, so repeated runs can share one.
        std::filesystem::create_directories(dir);
        device->SaveScreenshot(std::string(dir) + (GetParam() ? "/demo-render-gles.png" : "/demo-render-gl.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoSceneOffscreen, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "GLES3" : "GL33"; });

}  // namespace
}  // namespace nr
