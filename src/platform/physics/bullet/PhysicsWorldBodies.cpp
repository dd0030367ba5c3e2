// PhysicsWorld: rigid bodies, their fields, mass properties and teleports.
#include "platform/physics/bullet/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/BulletPose.h"
#include "platform/physics/bullet/PairFilter.h"

namespace nr {

using namespace physics;

// ---- bodies

void PhysicsWorld::EnsureBody(BodyRecord& b) {
    // Runs only while the record has no Bullet body; a body that merely left the world skips this
    // block and is entered again below. The empty compound is a placeholder until RebuildCompound
    // swaps in one with children.
    if (!b.body) {
        b.compound = std::make_unique<btCompoundShape>(false);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), btVector3(1, 1, 1));
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        b.body = std::make_unique<btRigidBody>(info);
        // Resolve reads this pointer back to get from a Bullet object to its record, so the record
        // must keep its address for as long as the body exists.
        b.body->setUserPointer(&b.owner);
        // No gyroscopic term: it is ill-defined once a frozen axis has zero inverse inertia.
        b.body->setFlags((b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        // No ordinary mass equals -1, so the first ApplyFields sees a difference and pushes mass
        // and constraints even when the shape is not dirty.
        b.mass = -1.0f;
        b.com = btVector3(0, 0, 0);
        btTransform pose = ObjectPose(b.rb->transform());
        b.body->setCenterOfMassTransform(pose);
        b.seenVersion = b.rb->transform()->version();
    }
    if (!b.inWorld) {
        btTransform pose = ObjectPose(b.rb->transform()) * Shift(b.com);
        // A transform that moved since it was last seen overrides Bullet's pose; an unchanged one
        // leaves the body exactly where Bullet had it.
        if (b.rb->transform()->version() != b.seenVersion) {
            b.body->setCenterOfMassTransform(pose);
            b.seenVersion = b.rb->transform()->version();
        }
        AddToWorld(b.body.get(), true);
        // Must be set before ApplyFields, which goes by inWorld when it takes the body out and
        // puts it back. The version bump after it expires the lookups kept by FindBodyCached.
        b.inWorld = true;
        ++bodiesVersion_;
        b.body->activate(true);
        ApplyFields(b);
        // Triggers are collision objects of their own, not children of the compound, so they have
        // to enter the world separately.
        for (ColliderRecord* t : b.triggers)
            if (t->object && !t->inWorld) AddToWorld(t->object.get(), false), t->inWorld = true;
    }
}

// Makes a fresh compound with one child per solid, in the order of b.solids: Resolve depends on
// childIndex being the position in that list. Children are placed relative to the centre of mass
// now in force; if autoCom comes out different, ApplyFields moves them through SetCom.
void PhysicsWorld::RebuildCompound(BodyRecord& b) {
    if (!b.body) return;
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
    float volume = 0.0f;
    btVector3 centre(0, 0, 0);
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRecord* s = b.solids[i];
        s->childIndex = static_cast<int>(i);
        compound->addChildShape(Shift(-b.com) * s->relToBody, s->shape.get());
        centre += s->relToBody.getOrigin() * s->volume;
        volume += s->volume;
    }
    // Mean of the collider origins weighted by volume: volume 1 at x = 0 and volume 3 at x = 4
    // give 12 / 4 = 3. Without volume the body's origin is used, which also avoids dividing by
    // zero.
    b.autoCom = volume > 0 ? centre / volume : btVector3(0, 0, 0);
    bool wasIn = b.inWorld;
    if (wasIn) RemoveFromWorld(b.body.get(), true);
    // The body has to point at the new compound before the next line frees the old one.
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    // The body's friction stands for its first collider; per-collider values come from the
    // contact callback.
    if (!b.solids.empty()) {
        b.body->setFriction(b.solids[0]->collider->material.dynamicFriction);
        b.body->setRestitution(b.solids[0]->collider->material.bounciness);
    }
    if (wasIn) AddToWorld(b.body.get(), true);
    b.shapeDirty = false;
    ApplyMassProps(b);
}

void PhysicsWorld::ApplyMassProps(BodyRecord& b) {
    if (!b.body) return;
    bool kin = b.kinematic;
    float mass = std::max(b.rb->mass, 1e-6f);
    // Keeps the component's raw value, not the clamped one, because ApplyFields compares against
    // the raw field; a mass of 0 would otherwise look changed on each call.
    b.mass = b.rb->mass;
    btVector3 inertia(0, 0, 0);
    if (!kin) {
        // Without children there is no shape to measure, so the body gets the inertia of a solid
        // unit cube, mass / 6 on each axis: a mass of 6 gives 1.
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(1, 1, 1) * (mass / 6.0f);
        // Bullet turns an inertia of zero into an inverse of zero, which would stop rotation about
        // that axis, so a small floor is kept.
        inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f) * mass);
    }
    b.inertia = inertia;
    b.body->setMassProps(kin ? 0.0f : mass, inertia);
    RigidbodyConstraints c = b.rb->constraints;
    b.constraints = c;
    if (!kin) {
        // Comes after setMassProps, which rewrites the inverse inertia and would undo the frozen
        // axes. updateInertiaTensor below then carries the result into world space.
        btVector3 inv = b.body->getInvInertiaDiagLocal();
        if (HasAny(c, RigidbodyConstraints::FreezeRotationX)) inv.setX(0);
        if (HasAny(c, RigidbodyConstraints::FreezeRotationY)) inv.setY(0);
        if (HasAny(c, RigidbodyConstraints::FreezeRotationZ)) inv.setZ(0);
        b.body->setInvInertiaDiagLocal(inv);
    }
    b.body->setLinearFactor(btVector3(HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                      HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                      HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    b.body->updateInertiaTensor();
    if (!kin) {
        btVector3 v = b.body->getLinearVelocity() * b.body->getLinearFactor();
        b.body->setLinearVelocity(v);
        b.body->setAngularVelocity(ProjectFrozen(*b.body, c, b.body->getAngularVelocity()));
    }
}

// Moves the centre of mass without moving the object: the object's pose is worked out with the old
// offset and the body placed again with the new one. Linear velocity belongs to the centre of
// mass, so it gains w x shift; the object's motion stays the same.
void PhysicsWorld::SetCom(BodyRecord& b, const btVector3& com) {
    btTransform objPose = b.body->getWorldTransform() * Shift(-b.com);
    btVector3 w = b.body->getAngularVelocity();
    btVector3 shiftWorld = objPose.getBasis() * (com - b.com);
    btVector3 v = b.body->getLinearVelocity() + w.cross(shiftWorld);
    b.com = com;
    // Relies on childIndex matching the current compound, so a dirty shape must be rebuilt first.
    // Passing false puts off the bounds, which are then recalculated once for all children.
    for (ColliderRecord* s : b.solids)
        b.compound->updateChildTransform(s->childIndex, Shift(-com) * s->relToBody, false);
    b.compound->recalculateLocalAabb();
    b.body->setCenterOfMassTransform(objPose * Shift(com));
    if (!b.kinematic) b.body->setLinearVelocity(v * b.body->getLinearFactor());
    ApplyMassProps(b);
    for (JointRecord* j : b.joints) UnbuildJoint(*j);
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
}

// Pushes only what differs from the values last applied. The shape goes first because it yields
// autoCom, which the centre of mass at the end may use.
void PhysicsWorld::ApplyFields(BodyRecord& b) {
    if (!b.body) return;
    Rigidbody* rb = b.rb;
    if (b.shapeDirty) RebuildCompound(b);
    if (rb->isKinematic != b.kinematic) {
        bool wasIn = b.inWorld;
        if (wasIn) RemoveFromWorld(b.body.get(), true);
        b.kinematic = rb->isKinematic;
        int flags = b.body->getCollisionFlags();
        if (b.kinematic) {
            b.body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
            // Bullet derives a kinematic body's velocity from the step between these two
            // transforms, so they must start out equal.
            b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
            b.body->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            b.body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // Plain setActivationState is ignored on a body marked DISABLE_DEACTIVATION, so the
            // state has to be forced.
            b.body->forceActivationState(ACTIVE_TAG);
            b.body->setDeactivationTime(0);
        }
        ApplyMassProps(b);
        if (wasIn) AddToWorld(b.body.get(), true);
        // Colliders on a body that changes kind may need another shape (concave meshes).
        structureDirty_ = true;
    } else if (rb->mass != b.mass || rb->constraints != b.constraints) {
        ApplyMassProps(b);
    }
    btVector3 g = rb->useGravity ? ToBt(gravity_) : btVector3(0, 0, 0);
    if (g != b.gravityVector || rb->useGravity != b.gravity) {
        b.gravityVector = g;
        b.gravity = rb->useGravity;
        b.body->setGravity(g);
    }
    btVector3 com = rb->automaticCenterOfMass ? b.autoCom : ToBt(rb->centerOfMass);
    if ((com - b.com).length2() > 1e-12f) SetCom(b, com);
}

BodyRecord* PhysicsWorld::Prepare(Rigidbody* rb) {
    BodyRecord* b = rb->record_;
    if (!b || !b->live) return nullptr;
    // A live body that has not entered the world yet is brought in on the spot, so callers need
    // not wait for the next sync; a disabled one gives null.
    if (!b->inWorld) {
        if (!rb->isActiveAndEnabled()) return nullptr;
        EnsureBody(*b);
    }
    ApplyFields(*b);
    return b;
}

// Takes the pose of the object, not of the centre of mass: an unrotated object at (5, 0, 0) with
// com (0, 1, 0) puts the body at (5, 1, 0). The interpolation pose follows so that the jump is not
// read as motion; velocities are left alone.
void PhysicsWorld::Teleport(BodyRecord& b, const btTransform& objectPose) {
    btTransform pose = objectPose * Shift(b.com);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
    for (ColliderRecord* t : b.triggers) PlaceSingle(*t);
}

}  // namespace nr
