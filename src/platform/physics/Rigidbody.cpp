/*
 * Gives game code a handle on one Bullet body, kept in a record that PhysicsWorld manages.
 * Enabling adds the record and makes it live, disabling ends that, and destroying removes it. The
 * accessors go through Live, which brings the record up to date first. When it returns null, poses
 * come from the Transform, velocities read as zero and forces are dropped. Kinematic bodies ignore
 * forces, torques and velocity writes.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace nr {

using namespace physics;

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("constraints", &Rigidbody::constraints);
    t.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    t.Field("centerOfMass", &Rigidbody::centerOfMass);
    t.Field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass);
    t.Method("Sleep", &Rigidbody::Sleep);
    t.Method("WakeUp", &Rigidbody::WakeUp);
}

Rigidbody::Rigidbody() = default;

// Covers a body destroyed without OnDestroy; after OnDestroy system_ is null, so the body is not
// removed twice.
Rigidbody::~Rigidbody() {
    if (system_) system_->impl().RemoveBody(this);
}

void Rigidbody::OnEnable() {
    if (!system_) system_ = PhysicsSystem::For(gameObject()->world());
    if (!system_) return;
    // The record has to exist before it can be made live.
    system_->impl().AddBody(this);
    system_->impl().SetBodyLive(this, true);
}

void Rigidbody::OnDisable() {
    if (system_) system_->impl().SetBodyLive(this, false);
}

void Rigidbody::OnDestroy() {
    if (system_) system_->impl().RemoveBody(this);
    system_ = nullptr;
}

BodyRecord* Rigidbody::Live() const {
    if (!system_ || !record_) return nullptr;
    return system_->impl().Prepare(const_cast<Rigidbody*>(this));
}

namespace {

// Bullet places a body's origin at its centre of mass, so the object's origin lies at -com in the
// body's frame. With com (0, 1, 0) and an unrotated body at (0, 5, 0), the object is at (0, 4, 0).
btTransform ObjectPoseOf(const BodyRecord& b) {
    btTransform shift;
    shift.setIdentity();
    shift.setOrigin(-b.com);
    return b.body->getWorldTransform() * shift;
}

}  // namespace

Vector3 Rigidbody::worldCenterOfMass() const {
    if (BodyRecord* b = Live()) return ToNr(b->body->getCenterOfMassPosition());
    return transform()->position() + transform()->rotation() * centerOfMass;
}

Vector3 Rigidbody::velocity() const {
    if (BodyRecord* b = Live()) return ToNr(b->body->getLinearVelocity());
    return {};
}

void Rigidbody::SetVelocity(const Vector3& v) {
    BodyRecord* b = Live();
    if (!b || b->kinematic) return;
    // The linear factor works per world axis: with factor (1, 0, 1), a velocity of (3, 4, 5)
    // becomes (3, 0, 5).
    b->body->setLinearVelocity(ToBt(v) * b->body->getLinearFactor());
    b->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (BodyRecord* b = Live()) return ToNr(b->body->getAngularVelocity());
    return {};
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    BodyRecord* b = Live();
    if (!b || b->kinematic) return;
    // Rotation freezes follow the body's own axes, so ProjectFrozen takes the body as well as the
    // constraints.
    b->body->setAngularVelocity(ProjectFrozen(*b->body, b->constraints, ToBt(w)));
    b->body->activate(true);
}

Vector3 Rigidbody::position() const {
    if (BodyRecord* b = Live()) return ToNr(ObjectPoseOf(*b).getOrigin());
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    if (BodyRecord* b = Live()) return ToNr(ObjectPoseOf(*b).getRotation());
    return transform()->rotation();
}

void Rigidbody::SetPosition(const Vector3& p) {
    // The Transform is written first so that the move also holds for a body that is not simulated.
    transform()->SetPosition(p);
    BodyRecord* b = Live();
    if (!b) return;
    btTransform pose = ObjectPoseOf(*b);
    pose.setOrigin(ToBt(p));
    b->movePosition = false;  // the teleport wins over an earlier MovePosition
    system_->impl().Teleport(*b, pose);
    // Notes the Transform version the body now matches, since a Transform moved by game code
    // teleports the body.
    b->seenVersion = transform()->version();
}

void Rigidbody::SetRotation(const Quaternion& q) {
    transform()->SetRotation(q);
    BodyRecord* b = Live();
    if (!b) return;
    btTransform pose = ObjectPoseOf(*b);
    pose.setRotation(ToBt(q.Normalized()));
    b->moveRotation = false;  // the teleport wins over an earlier MoveRotation
    system_->impl().Teleport(*b, pose);
    b->seenVersion = transform()->version();
}

void Rigidbody::MovePosition(const Vector3& p) {
    BodyRecord* b = Live();
    if (!b) {
        transform()->SetPosition(p);
        return;
    }
    // Only the target is stored, so the pose does not change until the step and a later call
    // before it replaces this one.
    b->targetPosition = ToBt(p);
    b->movePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    BodyRecord* b = Live();
    if (!b) {
        transform()->SetRotation(q);
        return;
    }
    b->targetRotation = ToBt(q.Normalized());
    b->moveRotation = true;
}

// Bullet divides forces and impulses by mass, so the two modes that ignore mass multiply by it
// first. For a mass of 2, a VelocityChange of 3 becomes an impulse of 6 and adds 3 m/s. Forces add
// up until the step, while impulses change the velocity at once.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    BodyRecord* b = Live();
    if (!b || b->kinematic) return;
    btRigidBody& body = *b->body;
    body.activate(true);
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(f * mass);
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    BodyRecord* b = Live();
    if (!b || b->kinematic) return;
    btRigidBody& body = *b->body;
    body.activate(true);
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::Acceleration:
            // Inertia differs by axis, so no single factor like mass would cancel it; the angular
            // velocity is changed directly instead. With a step of 0.02 s, 10 rad/s² adds 0.2
            // rad/s.
            body.setAngularVelocity(body.getAngularVelocity() +
                                    ProjectFrozen(body, b->constraints, t * Time::fixedDeltaTime));
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + ProjectFrozen(body, b->constraints, t));
            break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    BodyRecord* b = Live();
    if (!b || b->kinematic) return;
    btRigidBody& body = *b->body;
    body.activate(true);
    btVector3 f = ToBt(force);
    // Bullet wants the offset from the centre of mass, in world axes. A push whose line passes
    // through that centre causes no spin.
    btVector3 rel = ToBt(position) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body.applyForce(f * mass, rel);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(f * mass, rel);
            break;
    }
}

// Distance is measured from the true position, but direction from the lowered centre. With force
// 100, radius 10, the explosion at the origin, the centre of mass at (4, 0, 0) and upwardsModifier
// 3, the fade is 0.6 and the direction (0.8, 0.6, 0), giving (48, 36, 0).
void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vector3 com = worldCenterOfMass();
    Vector3 centre = position - Vector3::up() * upwardsModifier;
    float dist = Vector3::Distance(com, position);
    if (radius > 0.0f && dist > radius) return;
    float fade = radius > 0.0f ? 1.0f - dist / radius : 1.0f;
    Vector3 dir = (com - centre).Normalized();
    // A centre of mass exactly on the lowered centre gives no direction, so the push goes straight
    // up.
    if (dir.SqrMagnitude() == 0.0f) dir = Vector3::up();
    AddForce(dir * (force * fade), mode);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    BodyRecord* b = Live();
    if (!b) return {};
    // Adds the part due to spin, which grows with distance from the centre of mass, to the linear
    // velocity.
    return ToNr(b->body->getVelocityInLocalPoint(ToBt(worldPoint) - b->body->getCenterOfMassPosition()));
}

void Rigidbody::Sleep() {
    BodyRecord* b = Live();
    if (!b || b->kinematic) return;
    // Velocities are cleared so that the body does not resume its old motion when woken.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (BodyRecord* b = Live()) b->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    BodyRecord* b = Live();
    // A body that is not simulated counts as sleeping.
    return !b || b->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace nr
