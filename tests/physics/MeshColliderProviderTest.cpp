/*
 * Checks that a mesh collider with no mesh of its own takes its shape from the render mesh on the
 * same object. SetUp installs the provider, MeshGround puts a MeshFilter and a MeshCollider on one
 * object, and balls dropped on top show whether the shape reached the simulation. The provider is
 * also called directly, to check that its results are shared and renewed.
 */
#include "PhysicsFixture.h"
#include "platform/app/PlatformSetup.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"

namespace nr::test {
namespace {

class MeshColliderProviderTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        RegisterPlatformTypes();  // installs the render-mesh provider
    }

    // A static mesh collider over a procedural box whose top is at y = 0.
    MeshCollider* MeshGround(const std::string& name, const MeshPtr& mesh, const Vector3& at) {
        GameObject* g = world->CreateObject(name);
        // The box is centred on its origin and 1 high, so lowering it by 0.5 puts its top at the
        // height passed in.
        g->transform()->SetPosition(at + Vector3{0, -0.5f, 0});
        g->AddComponent<MeshFilter>()->mesh = mesh;
        return g->AddComponent<MeshCollider>();
    }

    Rigidbody* Ball(const Vector3& pos) {
        GameObject* o = world->CreateObject("Ball");
        o->transform()->SetPosition(pos);
        o->AddComponent<SphereCollider>()->radius = 0.5f;
        return o->AddComponent<Rigidbody>();
    }
};

TEST_F(MeshColliderProviderTest, RenderMeshStopsAFallingBall) {
    MeshPtr box = MeshBuilder::Box({10, 1, 10});
    MeshGround("Slab", box, {0, 0, 0});
    MeshGround("SlabTwin", box, {20, 0, 0});  // same render mesh: one collision mesh
    Rigidbody* a = Ball({0, 3, 0});
    Rigidbody* b = Ball({20, 3, 0});
    Steps(100);
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.05f);
    auto one = MeshCollider::meshProvider(world->Find("Slab"));
    auto two = MeshCollider::meshProvider(world->Find("SlabTwin"));
    ASSERT_TRUE(one);
    // The slabs must share one result, so lookups go by render mesh and not by object.
    EXPECT_EQ(one, two);
    EXPECT_EQ(one->triangleCount(), box->triangleCount());
    // An edited render mesh gives a new collision mesh; an object without a mesh gives none.
    box->MarkChanged();
    EXPECT_NE(MeshCollider::meshProvider(world->Find("Slab")), one);
    EXPECT_EQ(MeshCollider::meshProvider(world->CreateObject("Bare")), nullptr);
}

TEST_F(MeshColliderProviderTest, MeshSetAfterTheColliderStillCounts) {
    MeshCollider* c = MeshGround("Late", nullptr, {0, 0, 0});
    // The collider goes through one step with a null mesh, so the mesh set next has to be noticed
    // later.
    Steps(1);
    c->GetComponent<MeshFilter>()->mesh = MeshBuilder::Box({10, 1, 10});
    Rigidbody* ball = Ball({0, 3, 0});
    Steps(100);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace nr::test
