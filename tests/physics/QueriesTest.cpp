#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"

namespace nr::test {
namespace {

class QueriesTest : public PhysicsTest {
protected:
    GameObject* Wall(const std::string& name, float z, int layer, bool trigger = false) {
        GameObject* w = world->CreateObject(name);
        w->layer = layer;
        w->transform()->SetPosition({0, 0, z});
        auto* box = w->AddComponent<BoxCollider>();
        box->size = {4, 4, 0.2f};
        box->isTrigger = trigger;
        return w;
    }
};

TEST_F(QueriesTest, RaysFindTheNearestAcceptedCollider) {
    GameObject* zone = Wall("Zone", 2, 14, true);
    GameObject* near = Wall("Near", 4, 9);
    GameObject* far = Wall("Far", 8, 0);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));  // direction need not be unit length
    EXPECT_EQ(hit.gameObject(), zone);                         // triggers hit by default
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        bool global;
        GameObject* expected;
    } cases[] = {
        {Physics::AllLayers, QueryTriggerInteraction::Ignore, true, near},
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false, near},
        {Physics::AllLayers, QueryTriggerInteraction::Collide, false, zone},
        {1 << 0, QueryTriggerInteraction::Collide, true, far},
        {1 << 5, QueryTriggerInteraction::Collide, true, nullptr},
    };
    for (const Case& c : cases) {
        Physics::queriesHitTriggers = c.global;
        RaycastHit h;
        bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, h, 100.0f, c.mask, c.triggers);
        EXPECT_EQ(got ? h.gameObject() : nullptr, c.expected) << c.mask << " " << static_cast<int>(c.triggers);
    }
    Physics::queriesHitTriggers = true;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.5f));  // too short
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 5}, hit, 1 << 9));
    EXPECT_EQ(hit.gameObject(), near);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 3.5f}, 1 << 9));
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20.0f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject(), zone);
    EXPECT_EQ(all[1].gameObject(), near);
    EXPECT_EQ(all[2].gameObject(), far);
}

TEST_F(QueriesTest, SphereCastAndOverlapSphere) {
    Wall("Near", 4, 0);
    Rigidbody* body = Box("Body", {3, 0, 0});
    body->useGravity = false;
    Wall("Zone", -3, 14, true);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({1.8f, 0, 0}, 0.5f, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.gameObject()->name, "Near");  // the 0.5 m sphere grazes the wall's edge, not the ray
    EXPECT_NEAR(hit.distance, 4 - 0.1f - 0.5f, 0.05f);
    EXPECT_FALSE(Physics::Raycast({2.3f, 0, 0}, {0, 0, 1}, 10.0f));
    ASSERT_TRUE(Physics::SphereCast({1.0f, 0, 0}, 0.6f, {1, 0, 0}, hit, 10.0f));
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_EQ(hit.transform(), body->transform());
    EXPECT_NEAR(hit.distance, 2.5f - 1.0f - 0.6f, 0.05f);

    auto found = Physics::OverlapSphere({0, 0, 0}, 4.0f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->gameObject()->name, "Near");  // by creation
    EXPECT_EQ(found[1]->gameObject()->name, "Body");
    EXPECT_EQ(found[2]->gameObject()->name, "Zone");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 4.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 4.0f, 1 << 14).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
}

TEST_F(QueriesTest, IgnoredPairsAndLayersPassThrough) {
    GameObject* ground = Ground();
    Rigidbody* a = Box("A", {0, 1, 0});
    Rigidbody* b = Box("B", {3, 1, 0});
    b->gameObject()->layer = 8;  // "Bike"
    Rigidbody* c = Box("C", {-3, 1, 0});
    Physics::IgnoreCollision(a->GetComponent<Collider>(), ground->GetComponent<Collider>());
    EXPECT_TRUE(Physics::GetIgnoreCollision(ground->GetComponent<Collider>(), a->GetComponent<Collider>()));
    Physics::IgnoreLayerCollision(8, 0);
    EXPECT_FALSE(Physics::LayersCollide(0, 8));
    Steps(40);
    EXPECT_LT(a->transform()->position().y, -1.0f);
    EXPECT_LT(b->transform()->position().y, -1.0f);
    EXPECT_NEAR(c->transform()->position().y, 0.5f, 0.02f);
    // Restored: a body placed back above the ground lands on it again.
    Physics::IgnoreLayerCollision(8, 0, false);
    Physics::IgnoreCollision(a->GetComponent<Collider>(), ground->GetComponent<Collider>(), false);
    a->SetPosition({0, 1, 0});
    b->SetPosition({3, 1, 0});
    a->SetVelocity({});
    b->SetVelocity({});
    Steps(60);
    EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(b->transform()->position().y, 0.5f, 0.02f);
    // The project matrix applies too: "Bike" and "Ragdoll" never touch.
    EXPECT_FALSE(Physics::LayersCollide(8, 12));
}

TEST_F(QueriesTest, MeshCollidersAndBadMeshes) {
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    GameObject* floor = world->CreateObject("Floor");
    floor->transform()->SetPosition({0, 1, 0});
    floor->transform()->SetLocalScale({2, 1, 2});
    floor->AddComponent<MeshCollider>()->sharedMesh = mesh;
    Rigidbody* ball = world->CreateObject("Ball")->AddComponent<Rigidbody>();
    ball->gameObject()->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->transform()->SetPosition({8, 3, 8});  // inside the scaled floor only
    Steps(100);
    EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-9, 5, -1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_GE(hit.triangleIndex, 0);
    // An index past the vertices leaves the collider empty and says why.
    auto bad = std::make_shared<PhysicsMesh>();
    bad->vertices = {{0, 0, 0}, {1, 0, 0}};
    bad->indices = {0, 1, 7};
    GameObject* broken = world->CreateObject("Broken");
    broken->transform()->SetPosition({0, -20, 0});
    broken->AddComponent<MeshCollider>()->sharedMesh = bad;
    Steps(1);
    ASSERT_FALSE(Debug::RecordedErrors().empty());
    EXPECT_NE(Debug::RecordedErrors().back().find("Broken"), std::string::npos);
    EXPECT_FALSE(Physics::Raycast({0.5f, -19, 0}, {0, -1, 0}, 5.0f));
}

}  // namespace
}  // namespace nr::test
