// Camera projection, screen mapping and frustum planes.
#include <gtest/gtest.h>

#include "platform/backend/gl/GlLightReach.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

class FrustumTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        Screen::width = 1280;
        Screen::height = 720;
        GameObject* go = world_->CreateObject("Cam");
        go->transform()->SetPosition({0, 2, 0});
        cam_ = go->AddComponent<Camera>();
        cam_->nearClipPlane = 0.5f;
        cam_->farClipPlane = 100;
    }
    test::TestWorld world_;
    Camera* cam_ = nullptr;
};

TEST_F(FrustumTest, PlanesSeparateInsideFromOutside) {
    auto planes = GeometryUtility::CalculateFrustumPlanes(cam_);
    struct Case {
        Vector3 point;
        bool inside;
    } cases[] = {
        {{0, 2, 10}, true},                          // straight ahead
        {{0, 2, -1}, false},                         // behind
        {{0, 2, 0.2f}, false},                       // before the near plane
        {{0, 2, 150}, false},                        // beyond the far plane
        {{30, 2, 10}, false},                        // far to the right
        {{-30, 2, 10}, false},                       // far to the left
        {{0, 30, 10}, false},                        // above
        {{10, 2, 10}, true},                         // 16:9 at 60 degrees reaches 10.26 m to the side at 10 m
        {{11, 2, 10}, false},   {{0, 7, 10}, true},  // tan(30) * 10 = 5.77 m up
        {{0, 8.5f, 10}, false},
    };
    for (const auto& c : cases) {
        bool in = true;
        for (const Plane& p : planes) in = in && p.GetDistanceToPoint(c.point) >= 0;
        EXPECT_EQ(in, c.inside) << c.point.x << "," << c.point.y << "," << c.point.z;
    }
    // A box that straddles the left plane counts as visible; one wholly outside does not.
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds({-11, 2, 10}, {4, 1, 1})));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds({-20, 2, 10}, {4, 1, 1})));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds({0, 2, -5}, {2, 2, 2})));
}

TEST_F(FrustumTest, PlanesFollowTheCameraTurning) {
    cam_->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // now looking along +X
    auto planes = GeometryUtility::CalculateFrustumPlanes(cam_);
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, Bounds({10, 2, 0}, {1, 1, 1})));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, Bounds({0, 2, 10}, {1, 1, 1})));
}

TEST_F(FrustumTest, ScreenPointsAndRaysRoundTrip) {
    Vector3 s = cam_->WorldToScreenPoint({0, 2, 10});
    EXPECT_NEAR(s.x, 640, 0.01);
    EXPECT_NEAR(s.y, 360, 0.01);
    EXPECT_NEAR(s.z, 10, 1e-4);
    // Right of the centre is to the right on screen, up is up.
    EXPECT_GT(cam_->WorldToScreenPoint({1, 2, 10}).x, 640);
    EXPECT_GT(cam_->WorldToScreenPoint({0, 3, 10}).y, 360);

    Vector3 p{3, 4, 20};
    Vector3 back = cam_->ScreenToWorldPoint(cam_->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
    EXPECT_NEAR(back.z, p.z, 1e-3);

    Ray r = cam_->ScreenPointToRay(cam_->WorldToScreenPoint(p));
    Vector3 onRay = r.GetPoint(Vector3::Distance(r.origin, p));
    EXPECT_NEAR(Vector3::Distance(onRay, p), 0, 1e-3);
}

TEST_F(FrustumTest, TheGroundCoversTheRowsBelowItsFarEdgeWithinTheDepthRange) {
    // Eyes 2 m up looking along +Z with the horizon across the middle row (360 of 720). A ground
    // whose top lies at 0 and ends 60 m ahead covers the rows up to where its far edge shows,
    // 2 / 60 below the horizon: row (1 - tan(1.91) / tan(30)) / 2 * 720 = 339.2.
    Matrix4x4 viewProj = cam_->projectionMatrix() * cam_->worldToCameraMatrix();
    const PixelBox screen{0, 0, 1280, 720};
    auto rows = [&](MeshPtr mesh, Vector3 position, Quaternion rotation, bool transparent, bool doubleSided) {
        SceneView view;
        view.cameraPosition = cam_->transform()->position();
        SceneView::MeshBatch b;
        b.mesh = std::move(mesh);
        b.material = std::make_shared<Material>();
        b.material->transparent = transparent;
        b.material->doubleSided = doubleSided;
        b.instances.push_back(Matrix4x4::TRS(position, rotation, Vector3::one()));
        view.batches.push_back(b);
        return CoveredRows(view, viewProj, screen);
    };
    Quaternion level = Quaternion::identity(), over = Quaternion::Euler(0, 0, 180);
    MeshPtr slab = MeshBuilder::Box({1000, 1, 60}), plane = MeshBuilder::Plane(1000, 60);
    const struct {
        const char* what;
        MeshPtr mesh;
        Vector3 position;
        Quaternion rotation;
        bool transparent, doubleSided;
        int lo, hi;
    } cases[] = {
        {"a slab", slab, {0, -0.5f, 30}, level, false, false, 336, 339},
        {"a plane", plane, {0, 0, 30}, level, false, false, 336, 339},
        // 500 m long, it is cut at the far plane, 100 m ahead: 2 / 100 below the horizon, row 347.5.
        {"past the far plane", MeshBuilder::Box({1000, 1, 500}), {0, -0.5f, 250}, level, false, false, 344, 347},
        {"a plane turned over shows its back", plane, {0, 0, 30}, over, false, false, 0, 0},
        {"a plane turned over, drawn on both sides", plane, {0, 0, 30}, over, false, true, 336, 339},
        {"a see-through slab", slab, {0, -0.5f, 30}, level, true, false, 0, 0},
        {"a slab overhead", slab, {0, 4.5f, 30}, level, false, false, 0, 0},
        {"a strip narrower than the view", MeshBuilder::Box({4, 1, 60}), {0, -0.5f, 30}, level, false, false, 0, 0},
        {"a wedge", MeshBuilder::Wedge({1000, 1, 60}), {0, -0.5f, 30}, level, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        int covered = rows(c.mesh, c.position, c.rotation, c.transparent, c.doubleSided);
        EXPECT_GE(covered, c.lo) << c.what;
        EXPECT_LE(covered, c.hi) << c.what;
    }
}

TEST_F(FrustumTest, MainCameraIsTheFirstEnabledTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* a = world_->CreateObject("A");
    a->tag = "MainCamera";
    Camera* ca = a->AddComponent<Camera>();
    GameObject* b = world_->CreateObject("B");
    b->tag = "MainCamera";
    Camera* cb = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), ca);
    ca->enabled = false;
    EXPECT_EQ(Camera::main(), cb);
    b->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Object::Destroy(a);
    world_.Step(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace nr
