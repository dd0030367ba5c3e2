/*
 * Keeps a Bullet constraint in the world for each joint whose bodies are simulated, and reads the
 * joint's angle and speed back. AddJoint only registers a record; BuildJoint makes the constraint,
 * UpdateJoint carries the component's settings into it, and UnbuildJoint takes it away while the
 * record remains. A CharacterJoint becomes a cone-twist constraint and other joints a six-axis
 * spring constraint, so casts of the constraint must follow the joint's type. The attachment
 * frames stay in the record, relative to the objects, and are shifted to the centres of mass at
 * each build.
 */
#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/BulletPose.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace nr {

using namespace physics;

namespace {

float Rad(float degrees) { return degrees * Mathf::Deg2Rad; }

// Largest swing of the middle Euler axis before the joint's angle decomposition degenerates.
constexpr float kMaxMiddleAngle = 1.5533f;  // 89 degrees

// Bullet reads equal bounds as locked and a lower bound above the upper as free. Hence the
// sorting: 30 and -10 passed as they stand would free the axis instead of limiting it to -10..30.
// Axes 0 to 2 are linear, 3 to 5 angular.
void SetAxis(btGeneric6DofSpring2Constraint& c, int axis, ConfigurableJointMotion m, float lo, float hi) {
    if (m == ConfigurableJointMotion::Locked) c.setLimit(axis, 0, 0);
    else if (m == ConfigurableJointMotion::Limited) c.setLimit(axis, std::min(lo, hi), std::max(lo, hi));
    else c.setLimit(axis, 1, -1);  // lower above upper: free
}

}  // namespace

void PhysicsWorld::AddJoint(Joint* j) {
    // A joint that already has a record is left alone, so adding twice is harmless.
    if (j->record_) return;
    auto rec = std::make_unique<JointRecord>();
    rec->joint = j;
    rec->ref = Ref<Joint>(j);
    rec->id = j->GetInstanceID();
    j->record_ = rec.get();
    joints_[rec->id] = std::move(rec);
    // No constraint is made here, as the bodies may not be simulated yet; the flag asks for a
    // later pass over the structure.
    structureDirty_ = true;
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    JointRecord* r = j->record_;
    if (!r) return;
    // Must come before the erase, since the bodies' joint lists and Bullet's world still point at
    // the record and its constraint.
    UnbuildJoint(*r);
    j->record_ = nullptr;
    joints_.erase(r->id);
}

void PhysicsWorld::SetJointLive(Joint* j, bool live) {
    JointRecord* r = j->record_;
    if (!r) return;
    // A broken joint stays dead however often its component is enabled.
    r->live = live && !j->broken_;
    if (!r->live) UnbuildJoint(*r);
    structureDirty_ = true;
}

void PhysicsWorld::UnbuildJointsOf(BodyRecord& b) {
    // Works on a copy because UnbuildJoint erases entries from b.joints.
    std::vector<JointRecord*> list = b.joints;
    for (JointRecord* j : list) UnbuildJoint(*j);
}

// Does nothing for a joint without a constraint, so it can be called at any time. The frames in
// the record are kept, and a later build therefore returns to the same relative pose.
void PhysicsWorld::UnbuildJoint(JointRecord& j) {
    if (!j.constraint) return;
    // The world holds a bare pointer to the constraint, so it has to let go before the constraint
    // is freed.
    world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
    // Emptied so that UpdateJoint applies all settings to the next constraint instead of finding
    // them unchanged.
    j.params.clear();
    for (BodyRecord* b : {j.a, j.b}) {
        if (!b) continue;
        b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), &j), b->joints.end());
        // Whatever the joint held may now fall.
        if (b->body) b->body->activate(true);
    }
    j.a = j.b = nullptr;
}

// Prepares both bodies, fixes the attachment frames if needed, then creates, configures and enters
// the constraint. On failure no constraint exists, and waitBodies and waitConnected hold the
// conditions under which the try failed.
bool PhysicsWorld::BuildJoint(JointRecord& j) {
    ++jointTries_;
    Joint* joint = j.joint;
    Rigidbody* conn = joint->connectedBody.get();
    // Until the body set changes, a new try would fail the same way.
    j.waitBodies = bodiesVersion_;
    j.waitConnected = conn;
    Rigidbody* own = joint->GetComponent<Rigidbody>();
    // Joints that cannot hold whatever is enabled are told once; a joint waiting for a disabled
    // body is not a fault.
    auto never = [&](const char* why) {
        if (!j.warned) Debug::Warnf("A joint on '{}' {}: it holds nothing", joint->transform()->Path(), why);
        j.warned = true;
        return false;
    };
    if (!own) return never("has no Rigidbody on its object");
    if (conn == own) return never("is connected to its own Rigidbody");
    BodyRecord* a = Prepare(own);
    if (!a || !a->inWorld) return false;
    BodyRecord* b = nullptr;
    if (conn) {
        b = Prepare(conn);
        if (!b || !b->inWorld) return false;
    }
    // bodiesVersion_ starts at 1, so 0 marks a joint that is no longer waiting.
    j.waitBodies = 0;
    j.waitConnected = nullptr;
    // Frames are taken from the object poses once per connected body. A rebuild with the same body
    // reuses them, so bodies that drifted apart in between are pulled back rather than held as
    // they are.
    if (!j.framed || j.connected != conn) {
        Transform* ta = own->transform();
        btVector3 x = ToBt(ta->TransformDirection(joint->axis));
        // A zero axis has no direction to normalize, so the object's right axis stands in.
        if (x.length2() < 1e-10f) x = ToBt(ta->right());
        x.normalize();
        Vector3 second{0, 1, 0};
        if (auto* cj = dynamic_cast<ConfigurableJoint*>(joint)) second = cj->secondaryAxis;
        if (auto* ch = dynamic_cast<CharacterJoint*>(joint)) second = ch->swingAxis;
        btVector3 y = ToBt(ta->TransformDirection(second));
        // Removes the part of y along x: x = (1, 0, 0) and y = (1, 1, 0) leave (0, 1, 0). If the
        // two were parallel nothing is left, and btPlaneSpace1 supplies some perpendicular
        // instead.
        y -= x * x.dot(y);
        if (y.length2() < 1e-8f) {
            btVector3 unused;
            btPlaneSpace1(x, y, unused);
        }
        y.normalize();
        btVector3 z = x.cross(y);
        // The constructor takes rows, so the axes are interleaved to end up as columns. Column 0
        // is the joint axis, which JointVelocity reads back.
        btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
        btTransform world(basis, ToBt(ta->TransformPoint(joint->anchor)));
        // Stored relative to the object, not the centre of mass, so the frame stays valid when the
        // centre of mass moves.
        j.frameA = ObjectPose(ta).inverse() * world;
        if (conn) {
            j.frameB = ObjectPose(conn->transform()).inverse() * world;
            // With an automatic anchor both frames coincide now and the joint starts without
            // error. A given anchor moves only the origin of frameB, and the constraint then pulls
            // the two anchors together.
            if (joint->autoConfigureConnectedAnchor)
                joint->connectedAnchor = conn->transform()->InverseTransformPoint(ToNr(world.getOrigin()));
            else
                j.frameB.setOrigin(ObjectPose(conn->transform()).inverse() *
                                   ToBt(conn->transform()->TransformPoint(joint->connectedAnchor)));
        } else {
            // Without a connected body the other side is Bullet's fixed body, which rests at the
            // world origin, so the world frame serves unchanged.
            j.frameB = world;
            if (joint->autoConfigureConnectedAnchor) joint->connectedAnchor = ToNr(world.getOrigin());
            else j.frameB.setOrigin(ToBt(joint->connectedAnchor));
        }
        j.framed = true;
        j.connected = conn;
    }
    btTransform fa = Shift(-a->com) * j.frameA;
    btTransform fb = b ? Shift(-b->com) * j.frameB : j.frameB;
    btRigidBody& rb = b ? *b->body : btTypedConstraint::getFixedBody();
    if (auto* ch = dynamic_cast<CharacterJoint*>(joint)) {
        // Bullet's twist range is symmetric: turn both frames to the middle of ours.
        j.twistOffset = Rad(0.5f * (ch->lowTwistLimit.limit + ch->highTwistLimit.limit));
        btTransform twist(btQuaternion(btVector3(1, 0, 0), j.twistOffset));
        j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, rb, fa * twist, fb * twist);
    } else {
        // The order X, Y, Z makes Y the middle angle, which is why UpdateJoint keeps it within
        // kMaxMiddleAngle.
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, rb, fa, fb, RO_XYZ);
    }
    // Bullet compares impulses, so the force is multiplied by the step time: 500 over 0.02 s gives
    // 10. An infinite force keeps Bullet's default, which does not break.
    if (std::isfinite(joint->breakForce)) j.constraint->setBreakingImpulseThreshold(joint->breakForce * lastDt_);
    j.a = a;
    j.b = b;
    a->joints.push_back(&j);
    if (b) b->joints.push_back(&j);
    // Needs the constraint and both body pointers in place, and runs before the world sees the
    // constraint, so it never enters unconfigured.
    UpdateJoint(j);
    // Bullet's flag means the reverse, to disable collision between the linked bodies, hence the
    // negation.
    world_->addConstraint(j.constraint.get(), !joint->enableCollision);
    a->body->activate(true);
    if (b) b->body->activate(true);
    return true;
}

// Flattens the component's settings into a list of numbers and compares it with the one last
// applied. A setting missing from the list would not take effect when changed on a built joint, so
// a new one must be added there as well as below.
void PhysicsWorld::UpdateJoint(JointRecord& j) {
    Joint* joint = j.joint;
    std::vector<float> p;
    if (auto* ch = dynamic_cast<CharacterJoint*>(joint)) {
        p = {ch->lowTwistLimit.limit, ch->highTwistLimit.limit, ch->swing1Limit.limit, ch->swing2Limit.limit};
    } else if (auto* h = dynamic_cast<HingeJoint*>(joint)) {
        p = {float(h->useLimits), h->limits.min,       h->limits.max,    float(h->useMotor), h->motor.targetVelocity,
             h->motor.force,      float(h->useSpring), h->spring.spring, h->spring.damper,   h->spring.targetPosition};
    } else if (auto* cj = dynamic_cast<ConfigurableJoint*>(joint)) {
        p = {float(cj->xMotion),        float(cj->yMotion),         float(cj->zMotion),
             float(cj->angularXMotion), float(cj->angularYMotion),  float(cj->angularZMotion),
             cj->linearLimit.limit,     cj->lowAngularXLimit.limit, cj->highAngularXLimit.limit,
             cj->angularYLimit.limit,   cj->angularZLimit.limit,    cj->targetPosition.x,
             cj->targetPosition.y,      cj->targetPosition.z,       cj->xDrive.positionSpring,
             cj->xDrive.positionDamper, cj->yDrive.positionSpring,  cj->yDrive.positionDamper,
             cj->zDrive.positionSpring, cj->zDrive.positionDamper};
    }
    if (!j.params.empty() && p == j.params) return;
    // Empty params mean a new constraint, whose bodies BuildJoint wakes itself. A later change has
    // to wake them here, or sleeping bodies would not respond.
    bool changed = !j.params.empty();
    j.params = p;
    if (p.empty()) j.params = {0.0f};
    if (changed) {
        for (BodyRecord* b : {j.a, j.b})
            if (b && b->body) b->body->activate(true);
    }
    if (auto* ch = dynamic_cast<CharacterJoint*>(joint)) {
        auto* c = static_cast<btConeTwistConstraint*>(j.constraint.get());
        float half = Rad(0.5f * std::fabs(ch->highTwistLimit.limit - ch->lowTwistLimit.limit));
        c->setLimit(Rad(std::fabs(ch->swing1Limit.limit)), Rad(std::fabs(ch->swing2Limit.limit)), half);
        return;
    }
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(j.constraint.get());
    if (auto* h = dynamic_cast<HingeJoint*>(joint)) {
        // A hinge locks all axes but 3, the rotation about the joint axis.
        for (int i = 0; i < 3; ++i) c->setLimit(i, 0, 0);
        if (h->useLimits)
            c->setLimit(3, Rad(std::min(h->limits.min, h->limits.max)), Rad(std::max(h->limits.min, h->limits.max)));
        else c->setLimit(3, 1, -1);
        c->setLimit(4, 0, 0);
        c->setLimit(5, 0, 0);
        c->enableMotor(3, h->useMotor);
        if (h->useMotor) {
            c->setTargetVelocity(3, Rad(h->motor.targetVelocity));
            // Negative forces, and below negative spring and damper values, are raised to 0.
            c->setMaxMotorForce(3, std::max(h->motor.force, 0.0f));
        }
        c->enableSpring(3, h->useSpring);
        if (h->useSpring) {
            c->setStiffness(3, std::max(h->spring.spring, 0.0f));
            c->setDamping(3, std::max(h->spring.damper, 0.0f));
            c->setEquilibriumPoint(3, Rad(h->spring.targetPosition));
        }
    } else if (auto* cj = dynamic_cast<ConfigurableJoint*>(joint)) {
        float l = std::fabs(cj->linearLimit.limit);
        SetAxis(*c, 0, cj->xMotion, -l, l);
        SetAxis(*c, 1, cj->yMotion, -l, l);
        SetAxis(*c, 2, cj->zMotion, -l, l);
        SetAxis(*c, 3, cj->angularXMotion, Rad(cj->lowAngularXLimit.limit), Rad(cj->highAngularXLimit.limit));
        float ylim = std::min(Rad(std::fabs(cj->angularYLimit.limit)), kMaxMiddleAngle);
        // Even a free Y axis gets bounds of plus and minus 89 degrees, and a limit of 120 is cut
        // to the same 89.
        if (cj->angularYMotion == ConfigurableJointMotion::Free) c->setLimit(4, -kMaxMiddleAngle, kMaxMiddleAngle);
        else SetAxis(*c, 4, cj->angularYMotion, -ylim, ylim);
        float zlim = Rad(std::fabs(cj->angularZLimit.limit));
        SetAxis(*c, 5, cj->angularZMotion, -zlim, zlim);
        const JointDrive* drives[3] = {&cj->xDrive, &cj->yDrive, &cj->zDrive};
        for (int i = 0; i < 3; ++i) {
            const JointDrive& d = *drives[i];
            // A damper alone is enough to switch the drive on; with a spring of 0 it only resists
            // motion. With neither, the spring is turned off and just the axis limits apply.
            bool on = d.positionSpring > 0.0f || d.positionDamper > 0.0f;
            c->enableSpring(i, on);
            if (!on) continue;
            c->setStiffness(i, d.positionSpring);
            c->setDamping(i, d.positionDamper);
            // Frame B (the connected side) sits at -target in frame A when this body's anchor
            // is at +target from the connected anchor.
            c->setEquilibriumPoint(i, -cj->targetPosition[i]);
        }
    } else {
        // Joints of the remaining kinds, such as a fixed one, lock all six axes.
        for (int i = 0; i < 6; ++i) c->setLimit(i, 0, 0);
    }
}

float PhysicsWorld::JointAngle(const Joint* joint) const {
    const JointRecord* j = joint->record_;
    // A CharacterJoint has a cone-twist constraint, for which the cast below would be wrong, so it
    // reports 0, as does a joint that is not built.
    if (!j || !j->constraint || dynamic_cast<const CharacterJoint*>(joint)) return 0.0f;
    auto* c = static_cast<btGeneric6DofSpring2Constraint*>(j->constraint.get());
    // Recomputes the angles from the current body poses, so the answer also holds after a body was
    // moved between steps.
    c->calculateTransforms();
    return c->getAngle(0) * Mathf::Rad2Deg;
}

float PhysicsWorld::JointVelocity(const Joint* joint) const {
    const JointRecord* j = joint->record_;
    if (!j || !j->constraint || !j->a) return 0.0f;
    // The joint axis in world space, column 0 of frame A turned by body a. The shift only
    // translates and leaves the basis as it is.
    btVector3 axis =
        j->a->body->getWorldTransform().getBasis() * (Shift(-j->a->com) * j->frameA).getBasis().getColumn(0);
    btVector3 wa = j->a->body->getAngularVelocity();
    btVector3 wb = j->b ? j->b->body->getAngularVelocity() : btVector3(0, 0, 0);
    // Speed of b relative to a about the axis, in degrees per second: with a at rest and b turning
    // at pi radians per second the result is 180. Without a second body wb is zero, so a turning
    // forwards gives a negative value.
    return (wb - wa).dot(axis) * Mathf::Rad2Deg;
}

}  // namespace nr
