/*
 * Builds small sets of bodies linked by joints, runs the physics for a number of steps and checks
 * where they end up. A joint that holds shows as a body staying up against gravity, and one that
 * is gone as a body falling. Limits, motors, springs and drives are judged by the angles, speeds
 * and positions they settle at. The last tests count warnings and build attempts, to show that a
 * joint which cannot be built yet is left alone until its bodies change.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"

namespace nr::test {
namespace {

class JointsTest : public PhysicsTest {
protected:
    struct Limb {
        Rigidbody* torso;
        Rigidbody* arm;
        CharacterJoint* joint;
    };
    // A kinematic torso and a 2 kg arm held at its near end by a character joint about +Z.
    Limb HangArm() {
        Rigidbody* torso = Box("Torso", {0, 3, 0}, {0.4f, 0.6f, 0.3f});
        torso->isKinematic = true;
        Rigidbody* arm = Box("Arm", {0, 3, 0.55f}, {0.1f, 0.1f, 0.5f}, 2.0f);
        auto* j = arm->gameObject()->AddComponent<CharacterJoint>();
        j->connectedBody = torso;
        // The arm's centre is at z = 0.55, so this puts the pivot at world (0, 3, 0.3), the point
        // the droop and distance checks measure from.
        j->anchor = {0, 0, -0.25f};
        j->axis = {0, 0, 1};
        j->swingAxis = {1, 0, 0};
        return {torso, arm, j};
    }
};

TEST_F(JointsTest, FixedJointHoldsUntilDestroyed) {
    Rigidbody* anchor = Box("Anchor", {0, 5, 0});
    // A kinematic anchor is not moved by gravity or by the load, so any sag seen in the load comes
    // from the joint.
    anchor->isKinematic = true;
    Rigidbody* load = Box("Load", {0, 3.5f, 0}, {0.5f, 0.5f, 0.5f}, 5.0f);
    auto* joint = load->gameObject()->AddComponent<FixedJoint>();
    joint->connectedBody = anchor;
    Steps(100);
    EXPECT_NEAR(load->transform()->position().y, 3.5f, 0.02f);
    // To the world when no body is connected.
    Rigidbody* hook = Box("Hook", {4, 3, 0});
    // With connectedBody left unset the hook is fixed to the world, and it must stay at its height
    // like the load.
    hook->gameObject()->AddComponent<FixedJoint>();
    Steps(50);
    EXPECT_NEAR(hook->transform()->position().y, 3.0f, 0.02f);
    Object::Destroy(joint);
    // 30 steps are 0.6 s of free fall, about 1.8 m, which takes the load from 3.5 to well below
    // 2.5.
    Steps(30);
    EXPECT_LT(load->transform()->position().y, 2.5f);  // freed, even if it had gone to sleep
}

TEST_F(JointsTest, HingeSwingsWithinLimitsAndMotorTurns) {
    Rigidbody* door = Box("Door", {0.5f, 2, 0}, {1, 2, 0.1f});
    auto* hinge = door->gameObject()->AddComponent<HingeJoint>();
    // Half the door's width to the side puts the hinge on its edge at x = 0; the push is applied
    // at the opposite edge, x = 1.
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 1, 0};
    hinge->useLimits = true;
    hinge->limits = {-30, 30, 0};
    Steps(1);
    door->AddForceAtPosition({0, 0, 40}, {1, 2, 0}, ForceMode::Impulse);
    float widest = 0;
    // The widest angle is tracked on every step because the door can swing back from its limit
    // before the loop ends.
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        widest = std::max(widest, std::fabs(hinge->angle()));
        EXPECT_NEAR(door->transform()->position().y, 2.0f, 0.02f);  // held up by the hinge
    }
    EXPECT_NEAR(widest, 30.0f, 3.0f);
    // The limits must go before the motor starts, or the door would stop at 30 degrees instead of
    // reaching a steady speed.
    hinge->useLimits = false;
    hinge->useMotor = true;
    hinge->motor = {90, 1000, false};
    Steps(50);
    EXPECT_NEAR(std::fabs(hinge->velocity()), 90.0f, 5.0f);
    // The body reports radians, so 90 degrees per second is compared as about 1.57.
    EXPECT_NEAR(std::fabs(door->angularVelocity().y), 90 * Mathf::Deg2Rad, 0.1f);
}

TEST_F(JointsTest, HingeSpringReturnsToRest) {
    Physics::gravity = {0, 0, 0};
    Rigidbody* flap = Box("Flap", {0.5f, 0, 0}, {1, 0.1f, 1});
    auto* hinge = flap->gameObject()->AddComponent<HingeJoint>();
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 0, 1};
    hinge->useSpring = true;
    hinge->spring = {50, 5, 0};
    Steps(1);
    // A push of 3 rad/s, about 172 degrees per second, swings the flap out; after 4 s it must be
    // back within 2 degrees of its start.
    flap->SetAngularVelocity({0, 0, 3});
    Steps(200);
    EXPECT_NEAR(hinge->angle(), 0.0f, 2.0f);
}

TEST_F(JointsTest, ConfigurableDriveReachesItsTarget) {
    Physics::gravity = {0, 0, 0};
    Rigidbody* base = Box("Base", {0, 0, 0});
    base->isKinematic = true;
    Rigidbody* hips = Box("Hips", {0, 1, 0}, {0.3f, 0.3f, 0.3f});
    auto* j = hips->gameObject()->AddComponent<ConfigurableJoint>();
    j->connectedBody = base;
    // Everything but movement along X is locked, so the drive is the one thing that can shift the
    // hips and y must stay at 1.
    j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
    j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Locked;
    j->xDrive = {200, 20, Mathf::Infinity};
    j->targetPosition = {0.4f, 0, 0};
    Steps(200);
    EXPECT_NEAR(hips->transform()->position().x, 0.4f, 0.03f);
    EXPECT_NEAR(hips->transform()->position().y, 1.0f, 0.01f);
    // The target is changed on a joint already in use and must take effect without rebuilding it
    // by hand; its sign matches the resulting x.
    j->targetPosition = {-0.2f, 0, 0};
    Steps(200);
    EXPECT_NEAR(hips->transform()->position().x, -0.2f, 0.03f);
}

TEST_F(JointsTest, CharacterJointKeepsLimbsInTheirCone) {
    auto [torso, arm, j] = HangArm();
    j->swing1Limit.limit = 20;
    j->swing2Limit.limit = 20;
    Steps(150);
    // Hangs at the edge of its 20 degree cone instead of dropping straight down.
    Vector3 along = (arm->transform()->position() - Vector3{0, 3, 0.3f}).Normalized();
    // Measures the angle between the arm's direction from the pivot and its starting direction +Z;
    // a free arm would hang near 90 degrees.
    float droop = Vector3::Angle(Vector3::forward(), along);
    EXPECT_GT(droop, 10.0f);
    EXPECT_LT(droop, 30.0f);
    // The arm's centre must stay half its length from the pivot, which shows that the joint has
    // not pulled apart.
    EXPECT_NEAR(Vector3::Distance(arm->transform()->position(), {0, 3, 0.3f}), 0.25f, 0.03f);
}

TEST_F(JointsTest, JointBreaksUnderTooMuchForce) {
    Rigidbody* anchor = Box("Anchor", {0, 5, 0});
    anchor->isKinematic = true;
    Rigidbody* load = Box("Load", {0, 3.5f, 0}, {0.5f, 0.5f, 0.5f}, 10.0f);
    auto* joint = load->gameObject()->AddComponent<FixedJoint>();
    joint->connectedBody = anchor;
    joint->breakForce = 500;  // holds the 98 N weight
    Steps(20);
    EXPECT_NEAR(load->transform()->position().y, 3.5f, 0.02f);
    EXPECT_FALSE(joint->broken());
    // A reference is taken before the break because the joint may be destroyed during the step,
    // after which the raw pointer must not be used.
    Ref<FixedJoint> held = joint;
    // 5000 N on top of the weight is about ten times the breaking force, so a single step is
    // enough.
    load->AddForce({0, -5000, 0});
    Steps(1);
    EXPECT_TRUE(!held || held->broken()) << "broken, and destroyed at the end of the frame";
    Steps(30);
    EXPECT_LT(load->transform()->position().y, 2.5f);
    EXPECT_EQ(load->GetComponent<FixedJoint>(), nullptr);  // the broken joint is gone
}

// A joint that cannot hold is told about once and not tried again every step; it is tried again
// when the bodies change, and then holds.
TEST_F(JointsTest, JointWithoutItsBodyWarnsOnceAndHoldsOnceTheBodyIsThere) {
    // Warnings are counted below, so those recorded by earlier tests have to be dropped first.
    Debug::ClearRecorded();
    Rigidbody* anchor = Box("Anchor", {0, 5, 0});
    anchor->isKinematic = true;
    GameObject* load = world->CreateObject("Load");
    load->transform()->SetPosition({0, 3.5f, 0});
    load->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    // The load has a collider but no Rigidbody yet, so the joint has nothing to hold on its own
    // side.
    auto* joint = load->AddComponent<FixedJoint>();
    joint->connectedBody = anchor;
    Steps(50);
    int warnings = 0;
    for (const std::string& w : Debug::RecordedWarnings())
        warnings += w.find("'Load'") != std::string::npos && w.find("no Rigidbody") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(physics->jointBuildTries(), 1);

    // Adding the body is the change that makes the joint worth trying again; nothing on the joint
    // itself is touched.
    auto* rb = load->AddComponent<Rigidbody>();
    rb->mass = 5.0f;
    Steps(60);
    EXPECT_NEAR(load->transform()->position().y, 3.5f, 0.02f) << "held from the anchor";

    // Connected to its own body: one warning, whatever the steps.
    Debug::ClearRecorded();
    Rigidbody* self = Box("Self", {5, 3, 0});
    self->gameObject()->AddComponent<HingeJoint>()->connectedBody = self;
    Steps(30);
    ASSERT_EQ(Debug::RecordedWarnings().size(), 1u);
    EXPECT_NE(Debug::RecordedWarnings()[0].find("'Self'"), std::string::npos);
}

// A ragdoll's joints wait silently while its bones are switched off (the rider is seated) and
// take hold when the bones come on.
TEST_F(JointsTest, JointsOfDisabledBodiesWaitQuietlyAndHoldWhenEnabled) {
    Debug::ClearRecorded();
    auto [torso, arm, j] = HangArm();
    torso->enabled = false;
    arm->enabled = false;
    // Two steps let any first attempt take place, so the count read next is a settled baseline;
    // the test compares against it and not against a fixed number.
    Steps(2);
    long long tries = physics->jointBuildTries();
    Steps(100);
    EXPECT_EQ(physics->jointBuildTries(), tries) << "not tried again while nothing changed";
    EXPECT_TRUE(Debug::RecordedWarnings().empty());

    // Both ends are enabled before stepping, so the arm is never simulated without the torso to
    // hang from.
    torso->enabled = true;
    arm->enabled = true;
    Steps(100);
    EXPECT_NEAR(Vector3::Distance(arm->transform()->position(), {0, 3, 0.3f}), 0.25f, 0.03f) << "hangs from the torso";
}

}  // namespace
}  // namespace nr::test
