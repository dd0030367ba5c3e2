/*
 * Drives a two-wheeled bike over flat ground to check suspension, traction, braking, steering and
 * sliding. SetUp builds the bike just above its resting height, so each test first lets it settle
 * for some steps. Cruise then sets the rear motor torque anew before each step, and the tests read
 * the wheels' ground hits and the body's motion. Torque, brake and steering values stay on a wheel
 * until changed, so they carry over from one phase to the next.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"

namespace nr::test {
namespace {

// A two-wheeler with the career bike's default wheel settings: 500 kg, centre of mass 0.6 m
// below the body origin, roll locked, 1.4 m wheelbase, angular drag 10 as when riding.
class WheelColliderTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base creates the world that the ground and the bike are built in, so it has to run
        // first.
        PhysicsTest::SetUp();
        Ground({400, 1, 400});
        bike = world->CreateObject("Bike");
        bike->transform()->SetPosition({0, 1.0f, 0});
        bike->AddComponent<BoxCollider>()->size = {0.4f, 0.5f, 1.6f};
        rb = bike->AddComponent<Rigidbody>();
        rb->mass = 500;
        rb->angularDrag = 10;
        rb->constraints = RigidbodyConstraints::FreezeRotationZ;
        rb->SetCenterOfMass({0, -0.6f, 0});
        front = MakeWheel("Wheel_FWheelCollider", 0.7f);
        rear = MakeWheel("Wheel_BWheelCollider", -0.7f);
    }

    WheelCollider* MakeWheel(const std::string& name, float z) {
        GameObject* o = world->CreateObject(name, bike->transform());
        o->transform()->SetLocalPosition({0, -0.5f, z});
        auto* w = o->AddComponent<WheelCollider>();
        w->radius = 0.3f;
        w->mass = 1000;
        w->suspensionDistance = 0.2f;
        // The spring's target position and the extremum values of both friction curves keep their
        // defaults; the rest is set here.
        w->suspensionSpring = {35000, 4000, w->suspensionSpring.targetPosition};
        // In order: extremum slip and value, asymptote slip and value, stiffness. Later checks
        // compare measured slip with these limits.
        w->forwardFriction = {0.4f, w->forwardFriction.extremumValue, 0.8f, 0.5f, 1.0f};
        w->sidewaysFriction = {0.2f, w->sidewaysFriction.extremumValue, 0.5f, 0.75f, 1.0f};
        return w;
    }

    float Speed() const { return rb->velocity().Magnitude(); }

    // Holds a speed with rear motor torque (a simple proportional throttle).
    void Cruise(float target, int steps) {
        for (int i = 0; i < steps; ++i) {
            // The torque is 2000 per m/s of speed error, so it is at full strength beyond 0.75 m/s
            // and fades near the target. It turns negative above the target, which slows the bike.
            // Only speed along the heading counts, so sideways sliding is not taken for progress.
            rear->motorTorque = std::clamp(
                (target - Vector3::Dot(rb->velocity(), bike->transform()->forward())) * 2000.0f, -1500.0f, 1500.0f);
            Steps(1);
        }
    }

    GameObject* bike = nullptr;
    Rigidbody* rb = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;
};

TEST_F(WheelColliderTest, SettlesOnItsSuspension) {
    Steps(150);
    EXPECT_TRUE(front->isGrounded());
    EXPECT_TRUE(rear->isGrounded());
    // Wheel centre at half travel below the contact object: 0.3 + 0.1 + 0.5 above the ground.
    EXPECT_NEAR(bike->transform()->position().y, 0.9f, 0.01f);
    EXPECT_NEAR(Speed(), 0.0f, 0.02f);
    // The wheels sit at equal distances from the centre of mass, so each carries half of the 500
    // kg.
    EXPECT_NEAR(front->sprungMass(), 250.0f, 1.0f);
    WheelHit hit;
    ASSERT_TRUE(rear->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, 250 * 9.81f, 60.0f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
    EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-3f);
    Vector3 pos;
    Quaternion rot;
    rear->GetWorldPose(pos, rot);
    // The wheel's centre is one radius above the ground: 0.9 - 0.5 - 0.1 = 0.3.
    EXPECT_NEAR(pos.y, 0.3f, 0.01f);
    EXPECT_NEAR(pos.z, -0.7f, 0.01f);
    // Lifted clear of the ground the wheels hang at full travel.
    bike->transform()->SetPosition({0, 3, 0});
    Steps(1);
    EXPECT_FALSE(front->isGrounded());
    EXPECT_FALSE(front->GetGroundHit(hit));
    front->GetWorldPose(pos, rot);
    // The bike has begun to fall during the step, so its current height is used and not the 3 it
    // was placed at.
    EXPECT_NEAR(pos.y, bike->transform()->position().y - 0.5f - 0.2f, 0.01f);
}

TEST_F(WheelColliderTest, SettlesOnKilometreSizedGround) {
    // The small ground from SetUp has its top at the same height and would carry the wheels
    // instead.
    world->Find("Ground")->SetActive(false);
    for (Vector3 size : {Vector3{3000, 1, 3000}, Vector3{3000, 3000, 3000}}) {
        SCOPED_TRACE(size.y);
        GameObject* g = Ground(size);
        // The second pass must start from the same pose as the first and not from where the bike
        // settled.
        bike->transform()->SetPositionAndRotation({0, 1.0f, 0}, Quaternion::identity());
        rb->SetVelocity({});
        Steps(150);
        EXPECT_TRUE(front->isGrounded());
        EXPECT_TRUE(rear->isGrounded());
        EXPECT_NEAR(bike->transform()->position().y, 0.9f, 0.01f);
        // Switched off so that the next ground is tested alone.
        g->SetActive(false);
    }
}

TEST_F(WheelColliderTest, PullsAwayAndStopsUnderBrakes) {
    Steps(50);
    rear->motorTorque = 300;
    Steps(150);
    float v = Vector3::Dot(rb->velocity(), Vector3::forward());
    EXPECT_GT(v, 1.0f);
    EXPECT_NEAR(bike->transform()->position().x, 0.0f, 0.05f);  // straight ahead
    EXPECT_GT(rear->rpm(), 0.0f);
    // A rolling wheel turns at v / r radians per second, and 60 / 2π makes that rpm: 3 m/s on a
    // 0.3 m wheel is 10 rad/s, about 95 rpm.
    EXPECT_NEAR(rear->rpm(), v / 0.3f * 60 / (2 * Mathf::PI), rear->rpm() * 0.1f);  // rolling, not spinning
    WheelHit hit;
    ASSERT_TRUE(rear->GetGroundHit(hit));
    // Forward slip is negative while the wheel drives the bike.
    EXPECT_LT(hit.forwardSlip, 0.0f);
    Cruise(10.0f, 300);
    ASSERT_NEAR(Speed(), 10.0f, 0.3f);
    rear->motorTorque = 0;
    front->brakeTorque = rear->brakeTorque = 8000;
    float startZ = bike->transform()->position().z;
    // Counts the steps to a stop; the limit of 500 ends the loop even if the bike never stops.
    int steps = 0;
    while (Speed() > 0.05f && steps < 500) Steps(1), ++steps;
    float distance = bike->transform()->position().z - startZ;
    RecordProperty("stopDistanceFrom10", std::to_string(distance));
    // Locked tyres slide at the asymptote grip (0.5): about v² / (2 · 0.5 g) = 10.2 m.
    EXPECT_GT(distance, 6.0f);
    EXPECT_LT(distance, 14.0f);
    // At 0.5 g, 10 m/s is gone in about 2 s or 100 steps, so 200 leaves ample room.
    EXPECT_LT(steps, 200);
    // The brakes stay on for two more seconds, in which the bike must neither creep nor roll back.
    Steps(100);
    EXPECT_LT(Speed(), 0.05f);  // and stays stopped
    EXPECT_NEAR(rear->rpm(), 0.0f, 1.0f);
}

TEST_F(WheelColliderTest, HoldsItsLineThroughATurn) {
    Steps(50);
    Cruise(8.0f, 250);
    front->steerAngle = 5;
    // Three seconds for the turn to become steady before it is measured.
    Cruise(8.0f, 150);
    Vector3 p0 = bike->transform()->position();
    float yaw0 = bike->transform()->eulerAngles().y;
    Cruise(8.0f, 100);  // two seconds
    // DeltaAngle copes with the wrap at 360: from 350 to 10 is a turn of 20, not -340.
    float turned = Mathf::DeltaAngle(yaw0, bike->transform()->eulerAngles().y);
    float chord = Vector3::Distance(p0, bike->transform()->position());
    // An arc of radius r through an angle has a chord of 2 r sin(angle / 2), solved here for r. A
    // 1.4 m wheelbase steered by 5 degrees gives 1.4 / tan 5° = 16 m, inside the limits below.
    // With no turn at all the division gives infinity, which fails the upper limit.
    float radius = chord / (2 * std::sin(std::fabs(turned) * Mathf::Deg2Rad / 2));
    RecordProperty("turnRadius", std::to_string(radius));
    EXPECT_GT(turned, 30.0f);  // steering right turns right
    EXPECT_GT(radius, 10.0f);
    EXPECT_LT(radius, 30.0f);
    // The velocity follows the heading: the rear is not sliding.
    float drift = Vector3::Angle(bike->transform()->forward(), rb->velocity());
    EXPECT_LT(drift, 4.0f);
    WheelHit hit;
    ASSERT_TRUE(rear->GetGroundHit(hit));
    // Below the extremum slip the tyre is still on the rising part of its curve, where more slip
    // brings more grip.
    EXPECT_LT(std::fabs(hit.sidewaysSlip), rear->sidewaysFriction.extremumSlip);
    EXPECT_NEAR(bike->transform()->position().y, 0.9f, 0.05f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, bike->transform()->eulerAngles().z), 0.0f, 0.5f);  // roll stays locked
}

TEST_F(WheelColliderTest, SlidesWhenTheRearGripIsDivided) {
    Steps(50);
    Cruise(8.0f, 250);
    front->steerAngle = 5;
    Cruise(8.0f, 150);
    // The power slide: rear stiffness divided by the slip factor 3.
    rear->forwardFriction.stiffness = 1.0f / 3.0f;
    rear->sidewaysFriction.stiffness = 1.0f / 3.0f;
    float widest = 0, drift = 0;
    // One step at a time, so that the peaks of slip and drift are caught and not just the final
    // state.
    for (int i = 0; i < 60; ++i) {
        Cruise(8.0f, 1);
        WheelHit hit;
        // Steps with the rear wheel off the ground give no slip to read and are passed over.
        if (rear->GetGroundHit(hit)) widest = std::max(widest, std::fabs(hit.sidewaysSlip));
        drift = std::max(drift, Vector3::Angle(bike->transform()->forward(), rb->velocity()));
    }
    RecordProperty("slideDrift", std::to_string(drift));
    EXPECT_GT(widest, rear->sidewaysFriction.asymptoteSlip);
    // The same turn with full grip must stay under 4 degrees in the test above, so 10 marks a real
    // slide.
    EXPECT_GT(drift, 10.0f);
}

}  // namespace
}  // namespace nr::test
