/*
 * Tests rays, sphere casts, overlaps, ignore rules and mesh colliders against scenes whose
 * distances can be worked out by hand. The scenes are placed first and stepped at least once
 * before they are queried. The last test has no hand-made answers: it builds a random clutter and
 * compares the single-hit ray with the first entry of the all-hits ray.
 */
#include <random>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace nr::test {
namespace {

class QueriesTest : public PhysicsTest {
protected:
    // Walls are 0.2 thick and centred on z, so a ray along +z meets the near face at z - 0.1. They
    // reach from -2 to 2 in x and y.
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
    // The distance is in world units and not in multiples of the direction: the face at 2 - 0.1
    // gives 1.9, although the direction is 2 long.
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // An explicit Ignore or Collide overrides the global flag, and only UseGlobal reads it. The
    // masks then pick by layer: bit 0 leaves just the far wall, and bit 5 matches no wall, so
    // nothing is hit.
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
    // The last case left the flag at whatever it used, and the RaycastAll below counts on triggers
    // being hit.
    Physics::queriesHitTriggers = true;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.5f));  // too short
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 5}, hit, 1 << 9));
    EXPECT_EQ(hit.gameObject(), near);
    // The line ends at 3.5, short of the near wall's face at 3.9, and the mask leaves out the zone
    // in between.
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
    // Without this the step would start the body falling, and the distances below assume it stays
    // at y = 0.
    body->useGravity = false;
    Wall("Zone", -3, 14, true);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({1.8f, 0, 0}, 0.5f, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.gameObject()->name, "Near");  // the 0.5 m sphere grazes the wall's edge, not the ray
    // This is how far the sphere's centre travels: its surface leads by the radius, so it stops at
    // 3.9 - 0.5 = 3.4.
    EXPECT_NEAR(hit.distance, 4 - 0.1f - 0.5f, 0.05f);
    // At x = 2.3 the ray passes between the wall's edge at 2 and the body's face at 2.5.
    EXPECT_FALSE(Physics::Raycast({2.3f, 0, 0}, {0, 0, 1}, 10.0f));
    ASSERT_TRUE(Physics::SphereCast({1.0f, 0, 0}, 0.6f, {1, 0, 0}, hit, 10.0f));
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_EQ(hit.transform(), body->transform());
    EXPECT_NEAR(hit.distance, 2.5f - 1.0f - 0.6f, 0.05f);

    // Touching the sphere is enough: the nearest points lie at 3.9 for the wall, 2.5 for the body
    // and 2.9 for the zone, all within 4.
    auto found = Physics::OverlapSphere({0, 0, 0}, 4.0f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->gameObject()->name, "Near");  // by creation
    EXPECT_EQ(found[1]->gameObject()->name, "Body");
    EXPECT_EQ(found[2]->gameObject()->name, "Zone");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 4.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 4.0f, 1 << 14).size(), 1u);
    // The nearest surface is 2.5 away, so a radius of 1 reaches nothing.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1.0f).empty());
}

TEST_F(QueriesTest, IgnoredPairsAndLayersPassThrough) {
    GameObject* ground = Ground();
    Rigidbody* a = Box("A", {0, 1, 0});
    Rigidbody* b = Box("B", {3, 1, 0});
    b->gameObject()->layer = 8;  // "Bike"
    // The control: no ignore rule covers this box, so it has to land while the other two fall
    // through.
    Rigidbody* c = Box("C", {-3, 1, 0});
    Physics::IgnoreCollision(a->GetComponent<Collider>(), ground->GetComponent<Collider>());
    // The pair is asked for in the opposite order to the one it was set in, since the rule must
    // hold both ways. The layer check below swaps its arguments too.
    EXPECT_TRUE(Physics::GetIgnoreCollision(ground->GetComponent<Collider>(), a->GetComponent<Collider>()));
    Physics::IgnoreLayerCollision(8, 0);
    EXPECT_FALSE(Physics::LayersCollide(0, 8));
    // 40 steps are 0.8 s, a free fall of about 3 m, which takes the boxes from y = 1 to well below
    // -1.
    Steps(40);
    EXPECT_LT(a->transform()->position().y, -1.0f);
    EXPECT_LT(b->transform()->position().y, -1.0f);
    EXPECT_NEAR(c->transform()->position().y, 0.5f, 0.02f);
    // Restored: a body placed back above the ground lands on it again.
    Physics::IgnoreLayerCollision(8, 0, false);
    Physics::IgnoreCollision(a->GetComponent<Collider>(), ground->GetComponent<Collider>(), false);
    a->SetPosition({0, 1, 0});
    b->SetPosition({3, 1, 0});
    // Both bodies still carry the speed of their long fall, so the velocity is cleared along with
    // the position.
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
    // The winding matters: for both triangles the cross product of the first two edges points to
    // +y, the side the ball lands on and the normal checked below.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    GameObject* floor = world->CreateObject("Floor");
    floor->transform()->SetPosition({0, 1, 0});
    // The scale stretches the sheet from ±5 to ±10 in x and z. The ball at 8 and the ray at -9
    // would both miss it unscaled.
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
    // Far below the floor, so the short ray at the end can meet nothing else.
    broken->transform()->SetPosition({0, -20, 0});
    broken->AddComponent<MeshCollider>()->sharedMesh = bad;
    Steps(1);
    ASSERT_FALSE(Debug::RecordedErrors().empty());
    EXPECT_NE(Debug::RecordedErrors().back().find("Broken"), std::string::npos);
    EXPECT_FALSE(Physics::Raycast({0.5f, -19, 0}, {0, -1, 0}, 5.0f));
}

// The closest hit skips objects that cannot beat the hit found so far; it must still be the
// nearest of all hits, in a clutter of turned boxes (whose bounds are far bigger than they are),
// stacked and overlapping boxes, capsules, a body and a mesh, from outside and from inside.
TEST_F(QueriesTest, ClosestHitIsTheNearestOfAllHitsInClutter) {
    // A fixed seed repeats the same scene on each run, so the index printed with a failure leads
    // back to the same ray. Braced lists evaluate left to right, which keeps the order of the
    // draws fixed as well.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int i = 0; i < 60; ++i) {
        GameObject* o = world->CreateObject("Clutter");
        o->transform()->SetPosition({u(rng) * 8, u(rng) * 3, u(rng) * 8});
        o->transform()->SetRotation(Quaternion::Euler({u(rng) * 180, u(rng) * 180, u(rng) * 180}));
        // Every fifth object is a capsule, 12 of the 60. The boxes are 1.5 to 3.5 long but only
        // 0.3 high, so once turned they fill little of their bounds.
        if (i % 5 == 4) o->AddComponent<CapsuleCollider>()->radius = 0.3f;
        else o->AddComponent<BoxCollider>()->size = {2.5f + u(rng), 0.3f, 0.4f + u(rng) * 0.3f};
    }
    // Kinematic, so that it stays in place during the step.
    Box("Body", {0, 4, 0}, {1, 1, 1})->isKinematic = true;
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    GameObject* floor = world->CreateObject("Floor");
    floor->transform()->SetPosition({0, -3, 0});
    floor->transform()->SetRotation(Quaternion::Euler({25, 0, 10}));  // bounds far bigger than the sheet
    floor->AddComponent<MeshCollider>()->sharedMesh = mesh;
    for (int i = 0; i < 6; ++i) {
        GameObject* o = world->CreateObject("Pipe");
        o->transform()->SetPosition({u(rng) * 6, u(rng) * 2, u(rng) * 6});
        o->transform()->SetRotation(Quaternion::Euler({45, u(rng) * 180, 45}));
        auto* pipe = o->AddComponent<CapsuleCollider>();
        pipe->radius = 0.2f;
        pipe->height = 8.0f;
    }
    Steps(1);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        Vector3 from{u(rng) * 9, u(rng) * 5, u(rng) * 9};
        // Odd rays point mostly down, towards the floor sheet; even rays go in any direction.
        Vector3 dir = i % 2 ? Vector3{u(rng) * 0.3f, -1, u(rng) * 0.3f} : Vector3{u(rng), u(rng), u(rng)};
        RaycastHit hit;
        bool got = Physics::Raycast(from, dir, hit, 30.0f);
        auto all = Physics::RaycastAll(from, dir, 30.0f);
        ASSERT_EQ(got, !all.empty()) << i;
        if (!got) continue;
        ++hits;
        // Compared exactly and not within a tolerance: both queries must arrive at the same number
        // for the same collider.
        EXPECT_EQ(hit.distance, all[0].distance) << i;
        EXPECT_EQ(hit.normal, all[0].normal) << i;
        // When the two nearest hits tie, either collider is a valid answer, so the collider is
        // compared only if the first distance stands alone.
        if (all.size() < 2 || all[1].distance != all[0].distance) {
            EXPECT_EQ(hit.collider, all[0].collider) << i;
        }
    }
    // Guards against an empty test: if most rays missed, the comparisons above would hardly run.
    EXPECT_GT(hits, 200);
}

}  // namespace
}  // namespace nr::test
