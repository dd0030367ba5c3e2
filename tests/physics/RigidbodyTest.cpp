/*
 * Checks how rigid bodies respond to forces, constraints, kinematic moves, teleports, child
 * colliders and drag. Most tests step once so the body is in the simulation, act on it, step again
 * and compare with a value worked out by hand. Many switch gravity off so that only the tested
 * effect changes the velocity. Impulses are often read back without a step in between, as they act
 * at once.
 */
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace nr::test {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, FallsSettlesOnTheGroundAndSleeps) {
    Ground();
    Rigidbody* box = Box("Box", {0, 3, 0});
    // 0.4 s of falling covers about 0.8 m of the 2.5 m drop, so the box is still in the air for
    // the next two checks.
    Steps(20);
    EXPECT_LT(box->velocity().y, -1.0f);
    EXPECT_LT(box->transform()->position().y, 3.0f);  // the Transform follows the body
    Steps(150);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->velocity().Magnitude(), 0.0f, 0.05f);
    EXPECT_TRUE(box->IsSleeping());
    // The sleep checks from here on run without a step: an impulse, Sleep and WakeUp each change
    // the state immediately.
    box->AddForce({0, 0, 50}, ForceMode::Impulse);
    EXPECT_FALSE(box->IsSleeping());
    box->Sleep();
    EXPECT_TRUE(box->IsSleeping());
    box->WakeUp();
    EXPECT_FALSE(box->IsSleeping());
}

TEST_F(RigidbodyTest, ForceModesTable) {
    // Force is divided by mass and multiplied by the step, Acceleration only multiplied by the
    // step, Impulse only divided by mass, and VelocityChange taken as it is. A push of 10 on mass
    // 2 so gives 0.1, 0.2, 5 and 10. For torque the inertia is 2 / 6, so 1 gives 0.06, 0.02, 3 and
    // 1.
    struct Case {
        ForceMode mode;
        Vector3 force;
        Vector3 torque;
        Vector3 dv, dw;  // after one step, mass 2, inertia of a unit cube (mass/6 each axis)
    } cases[] = {
        {ForceMode::Force, {10, 0, 0}, {}, {10 / 2.0f * 0.02f, 0, 0}, {}},
        {ForceMode::Acceleration, {10, 0, 0}, {}, {10 * 0.02f, 0, 0}, {}},
        {ForceMode::Impulse, {10, 0, 0}, {}, {10 / 2.0f, 0, 0}, {}},
        {ForceMode::VelocityChange, {10, 0, 0}, {}, {10, 0, 0}, {}},
        {ForceMode::Force, {}, {0, 1, 0}, {}, {0, 1 / (2 / 6.0f) * 0.02f, 0}},
        {ForceMode::Acceleration, {}, {0, 1, 0}, {}, {0, 0.02f, 0}},
        {ForceMode::Impulse, {}, {0, 1, 0}, {}, {0, 1 / (2 / 6.0f), 0}},
        {ForceMode::VelocityChange, {}, {0, 1, 0}, {}, {0, 1, 0}},
    };
    Physics::gravity = {0, 0, 0};
    int i = 0;
    for (const Case& c : cases) {
        // Spaced 3 apart, so unit cubes of different cases cannot touch.
        Rigidbody* rb = Box("Body" + std::to_string(i), {i * 3.0f, 10, 0}, {1, 1, 1}, 2.0f);
        rb->angularDrag = 0;
        // Well above the largest expected spin of 3, so the cap cannot hide a wrong result.
        rb->maxAngularVelocity = 100;
        Steps(1);
        if (c.force.SqrMagnitude() > 0) rb->AddForce(c.force, c.mode);
        if (c.torque.SqrMagnitude() > 0) rb->AddTorque(c.torque, c.mode);
        Steps(1);
        EXPECT_NEAR((rb->velocity() - c.dv).Magnitude(), 0.0f, 1e-4f) << "case " << i;
        EXPECT_NEAR((rb->angularVelocity() - c.dw).Magnitude(), 0.0f, 1e-3f) << "case " << i;
        Steps(1);  // continuous modes last one step only
        EXPECT_NEAR((rb->velocity() - c.dv).Magnitude(), 0.0f, 1e-4f) << "case " << i;
        Object::Destroy(rb->gameObject());
        ++i;
    }
}

TEST_F(RigidbodyTest, ForceAtPositionAndPointVelocity) {
    Physics::gravity = {0, 0, 0};
    Rigidbody* rb = Box("Body", {0, 0, 0}, {1, 1, 1}, 1.0f);
    rb->angularDrag = 0;
    Steps(1);
    // The point lies outside the cube, whose half size is 0.5; only its offset from the centre of
    // mass matters.
    rb->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    Vector3 w = rb->angularVelocity();
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
    EXPECT_NEAR(w.y, -6.0f, 1e-3f);  // r × J = (1,0,0) × (0,0,1) = (0,-1,0), I = 1/6
    // The velocity of a point is v + w × r: (0,0,1) + (0,-6,0) × (1,0,0) = (0,0,7).
    Vector3 pv = rb->GetPointVelocity({1, 0, 0});
    EXPECT_NEAR(pv.z, 1.0f + 6.0f, 1e-3f);
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().Magnitude(), 6.0f, 1e-2f);
    // Set above the cap on purpose; after the step the spin must be back at maxAngularVelocity.
    rb->SetAngularVelocity({0, 20, 0});
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().Magnitude(), rb->maxAngularVelocity, 1e-3f);
}

TEST_F(RigidbodyTest, CentreOfMassMovesTheBalancePoint) {
    Physics::gravity = {0, 0, 0};
    Rigidbody* rb = Box("Body", {0, 0, 0});
    rb->angularDrag = 0;
    // Given in the body's own space, 1 m below the object's origin. The body is unrotated at the
    // world origin, so the world position has the same numbers.
    rb->SetCenterOfMass({0, -1, 0});
    Steps(1);
    EXPECT_NEAR((rb->worldCenterOfMass() - Vector3{0, -1, 0}).Magnitude(), 0.0f, 1e-4f);
    // A push through the new centre of mass turns nothing; through the old one it does.
    rb->AddForceAtPosition({1, 0, 0}, {0, -1, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->angularVelocity().Magnitude(), 0.0f, 1e-5f);
    // The origin is now 1 m above the centre of mass, so the same push has a lever arm: (0,1,0) ×
    // (1,0,0) = (0,0,-1), a spin about z.
    rb->AddForceAtPosition({1, 0, 0}, {0, 0, 0}, ForceMode::Impulse);
    EXPECT_GT(rb->angularVelocity().Magnitude(), 0.1f);
    Steps(5);
    // The body turns about its centre of mass, which stays 1 m from the object's origin.
    EXPECT_NEAR(Vector3::Distance(rb->worldCenterOfMass(), rb->transform()->position()), 1.0f, 1e-3f);
    // Off-centre or not, each unit impulse adds 1 m/s to a mass of 1, so the centre moves at 2 m/s
    // for 0.1 s, which is 0.2 m.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 2.0f * 5 * 0.02f, 1e-3f);  // two unit impulses, five steps
}

TEST_F(RigidbodyTest, FreezesHoldPositionAndLocalRotation) {
    Physics::gravity = {0, -9.81f, 0};
    Rigidbody* hover = Box("Hover", {0, 5, 0});
    hover->constraints = RigidbodyConstraints::FreezePositionY;
    // Rotation about the body's own Z stays locked whatever its heading.
    Rigidbody* bike = Box("Bike", {5, 5, 0});
    bike->useGravity = false;
    bike->angularDrag = 0;
    bike->constraints = RigidbodyConstraints::FreezeRotationZ;
    // This heading turns the body's Z onto the world's X, so a lock on the world's Z axis would
    // fail the checks below.
    bike->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Steps(2);
    Vector3 localZ = bike->transform()->forward();
    Vector3 localX = bike->transform()->right();
    // The push about the locked axis is five times the one about the free axis, and still none of
    // it may show.
    bike->AddTorque(localZ * 5.0f, ForceMode::Impulse);
    bike->AddTorque(localX * 1.0f, ForceMode::Impulse);
    Steps(30);
    EXPECT_NEAR(hover->transform()->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(hover->velocity().y, 0.0f, 1e-4f);
    Vector3 w = bike->angularVelocity();
    // The axes are read again here because the body has pitched since the torques were applied.
    EXPECT_NEAR(Vector3::Dot(w, bike->transform()->forward()), 0.0f, 1e-3f);
    EXPECT_GT(std::fabs(Vector3::Dot(w, bike->transform()->right())), 1.0f);  // pitch still free
    // The height of the right axis is the sine of the roll. Pitching turns the body about this
    // very axis, so it does not tilt it.
    float roll = Vector3::Dot(bike->transform()->right(), Vector3::up());
    EXPECT_NEAR(roll, 0.0f, 1e-3f);  // its right axis stays level: no roll
}

TEST_F(RigidbodyTest, KinematicMovesPushAndTeleportsDoNot) {
    Ground();
    Rigidbody* pusher = Box("Pusher", {-2, 0.5f, 0});
    pusher->isKinematic = true;
    Rigidbody* box = Box("Box", {0, 0.5f, 0});
    Steps(10);
    EXPECT_NEAR(pusher->transform()->position().x, -2.0f, 1e-5f);  // no gravity on kinematic bodies
    // 60 moves of 0.05 carry the pusher 3 m at 2.5 m/s. The gap to the box is 1 m, so it is pushed
    // for the last 2 m and its centre ends near x = 2, one box width ahead of the pusher.
    for (int i = 0; i < 60; ++i) {
        pusher->MovePosition(pusher->position() + Vector3{0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, -2.0f + 3.0f, 1e-3f);
    EXPECT_GT(box->transform()->position().x, 1.9f);  // pushed ahead of the pusher
    // Moving the Transform from game code teleports the body.
    box->transform()->SetPosition({10, 2, 0});
    Steps(1);
    EXPECT_NEAR(box->position().x, 10.0f, 0.1f);  // plus one step of its own motion
    // A teleport must not be read as motion: a jump of about 8 m in one step would be some 400
    // m/s.
    EXPECT_LT(std::fabs(box->velocity().x), 3.0f);
    // A kinematic rotation move reaches its target within the step.
    pusher->MoveRotation(Quaternion::Euler(0, 45, 0));
    Steps(1);
    EXPECT_NEAR(Quaternion::Angle(pusher->transform()->rotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.1f);
    // Switching to dynamic lets it fall.
    pusher->transform()->SetPosition({-5, 4, 0});
    pusher->isKinematic = false;
    // 0.4 s of free fall is about 0.8 m, from 4 to roughly 3.2.
    Steps(20);
    EXPECT_LT(pusher->transform()->position().y, 3.5f);
}

TEST_F(RigidbodyTest, TeleportWinsOverAPendingMoveOfTheSamePart) {
    // A teleport cancels only the pending move of what it sets; the other part still moves.
    const Vector3 start{0, 5, 0}, moved{1, 5, 0}, teleported{8, 2, 3};
    const Quaternion turned = Quaternion::Euler(0, 45, 0), set = Quaternion::Euler(30, 0, 0);
    struct Case {
        const char* name;
        // Queues a kinematic move and then teleports, with no step in between, so the move is
        // still pending when the teleport comes.
        std::function<void(Rigidbody*)> act;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Case> cases = {
        {"MoveRotation then SetPosition",
         [&](Rigidbody* b) {
             b->MoveRotation(turned);
             b->SetPosition(teleported);
         },
         teleported, turned},
        {"MovePosition then SetPosition",
         [&](Rigidbody* b) {
             b->MovePosition(moved);
             b->SetPosition(teleported);
         },
         teleported, Quaternion::identity()},
        {"MovePosition then SetRotation",
         [&](Rigidbody* b) {
             b->MovePosition(moved);
             b->SetRotation(set);
         },
         moved, set},
        {"MovePosition then Transform write",
         [&](Rigidbody* b) {
             b->MovePosition(moved);
             b->transform()->SetPosition(teleported);
         },
         teleported, Quaternion::identity()},
        {"MoveRotation then Transform position write",
         [&](Rigidbody* b) {
             b->MoveRotation(turned);
             b->transform()->SetPosition(teleported);
         },
         teleported, turned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* rb = Box(c.name, start);
        rb->isKinematic = true;
        Steps(1);
        c.act(rb);
        // Pending moves are carried out in this step, so the result can only be read afterwards.
        Steps(1);
        EXPECT_LT(Vector3::Distance(rb->transform()->position(), c.position), 1e-4f);
        EXPECT_LT(Quaternion::Angle(rb->transform()->rotation(), c.rotation), 0.05f);
        // Each case starts at the same point, so the finished body is taken out of the way of the
        // next.
        rb->gameObject()->SetActive(false);
    }
}

TEST_F(RigidbodyTest, ChildCollidersFormOneBody) {
    Ground();
    GameObject* root = world->CreateObject("Dumbbell");
    root->transform()->SetPosition({0, 2, 0});
    for (float x : {-1.0f, 1.0f}) {
        GameObject* end = world->CreateObject("End", root->transform());
        end->transform()->SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider>()->radius = 0.25f;
    }
    // Added after the child colliders, which must still attach to this body on their parent.
    auto* rb = root->AddComponent<Rigidbody>();
    Steps(120);
    // The ends sit level with the root, so it rests one sphere radius above the ground.
    EXPECT_NEAR(root->transform()->position().y, 0.25f, 0.02f);  // rests on both spheres
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->GetComponent<SphereCollider>()->attachedRigidbody(), rb);
    // Two equal spheres at x = -1 and 1 balance in the middle.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, DragSlowsAndInactiveBodiesStayPut) {
    Physics::gravity = {0, 0, 0};
    Rigidbody* rb = Box("Body", {0, 0, 0});
    rb->drag = 1.0f;
    Steps(1);
    rb->SetVelocity({10, 0, 0});
    Steps(50);  // one second: v · (1/1.02)^50
    // Drag scales the velocity by 1 / (1 + drag · dt) each step, which leaves about 3.7 of the 10
    // m/s after 50 steps.
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
    Vector3 at = rb->transform()->position();
    rb->gameObject()->SetActive(false);
    Steps(10);
    // At the speed it had left, ten steps would have moved the body about 0.7 m, so an exact match
    // shows that it was not simulated.
    EXPECT_EQ(rb->transform()->position(), at);
}

}  // namespace
}  // namespace nr::test
