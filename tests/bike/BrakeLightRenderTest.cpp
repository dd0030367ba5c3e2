// The bike's brake light, drawn offscreen with real GL: it lights a small patch of ground
// behind the bike, never a pool across the view.
#include <cmath>

#include <gtest/gtest.h>

#include "bike/BikeControl.h"
#include "platform/object/TemplateRef.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "render/RenderTestKit.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

constexpr int kW = 320, kH = 240;

TEST(BrakeLightRender, LightsOnlyASmallPatchOfGroundBehindTheBike) {
    std::string why;
    auto device = test::OffscreenDevice(false, kW, kH, &why);
    if (!device) GTEST_SKIP() << "offscreen GL 3.3 unavailable: " << why;
    test::TestWorld tw(1.0f / 60.0f);
    tw->GetSystem<RenderSystem>()->SetDevice(device.get());

    GameObject* ground = tw->CreateObject("Ground");
    ground->tag = "Asphalt";
    ground->AddComponent<MeshFilter>()->mesh = MeshBuilder::Plane(40, 40, 1, {0.45f, 0.46f, 0.5f});
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
    GameObject* floor = tw->CreateObject("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};

    GameObject* bikeGo = tw->Instantiate(TemplateRef{"bikes/bike0"}, {0, 0.92f, 0}, Quaternion::identity());
    BikeControl* bike = bikeGo->GetComponent<BikeControl>();
    ASSERT_NE(bike, nullptr);
    ASSERT_FALSE(bike->bikeLights.brakeLights.empty());

    // Straight down from 10 m over the ground behind the bike.
    GameObject* camGo = tw->CreateObject("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 10, -2});
    camGo->transform()->LookAt(Vector3{0, 0, -2}, Vector3::forward());
    Camera* cam = camGo->AddComponent<Camera>();

    // Standing still, the brake lights come up to full (8) within a second.
    tw.Run(1.5);
    Light* light = bike->bikeLights.brakeLights[0];
    ASSERT_NE(light, nullptr);
    EXPECT_GT(light->intensity, 7.0f);
    tw.Step(1);
    TexturePtr lit = test::ReadFrame(*device, "brake-on");
    for (auto& l : bike->bikeLights.brakeLights) l->enabled = false;
    tw.Step(1);
    TexturePtr dark = test::ReadFrame(*device, "brake-off");
    ASSERT_TRUE(lit && dark);

    int reddened = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            test::Rgb a = test::PixelAt(*lit, x, y), b = test::PixelAt(*dark, x, y);
            if (a.r - b.r > 10) ++reddened;
        }
    // Ground pixels per metre at the ground plane.
    Vector3 p0 = cam->WorldToScreenPoint({0, 0, -2}), p1 = cam->WorldToScreenPoint({1, 0, -2});
    float perMetre = std::fabs(p1.x - p0.x);
    ASSERT_GT(perMetre, 5.0f);
    float area = static_cast<float>(reddened) / (perMetre * perMetre);
    EXPECT_GT(area, 0.1f) << "the brake light should reach the ground just behind the wheel";
    EXPECT_LT(area, 3.0f) << "the brake light reddens " << area << " m² of the view";
}

}  // namespace
}  // namespace nr
