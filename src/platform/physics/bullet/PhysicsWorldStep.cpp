// PhysicsWorld: syncing Bullet with the components and the fixed step.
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

// ---- sync

namespace {
// How many colliders ahead the walk in Sync asks for the memory it is about to read.
constexpr size_t kSyncAhead = 8;
}  // namespace

// Here beside Sync, its one caller, which asks it for every collider every step.
[[gnu::always_inline]] inline bool PhysicsWorld::KeyStands(ColliderRecord& r, const BodyRecord* body) const {
    // MakeKey(collider, body) == r.key, field by field without building a key: r.key was made
    // for the same kind, so the fields that kind leaves at their defaults match already.
    const ShapeKey& k = r.key;
    Collider* c = r.collider;
    if (k.kind != r.kind) return false;
    switch (r.kind) {
        case kBox: {
            auto* b = static_cast<BoxCollider*>(c);
            if (!(k.trigger == c->isTrigger && k.center == b->center && k.dims == b->size)) return false;
            break;
        }
        case kSphere: {
            auto* s = static_cast<SphereCollider*>(c);
            if (!(k.trigger == c->isTrigger && k.center == s->center && k.dims == Vector3{s->radius, 0, 0}))
                return false;
            break;
        }
        case kCapsule: {
            auto* cap = static_cast<CapsuleCollider*>(c);
            if (!(k.trigger == c->isTrigger && k.center == cap->center &&
                  k.dims == Vector3{cap->radius, cap->height, 0} && k.direction == cap->direction))
                return false;
            break;
        }
        case kMesh: {
            auto* m = static_cast<MeshCollider*>(c);
            const PhysicsMesh* mesh = m->sharedMesh ? m->sharedMesh.get() : r.providedMesh.get();
            if (!(k.trigger == c->isTrigger && k.mesh == mesh && k.meshVersion == (mesh ? mesh->version : 0) &&
                  k.convex == m->convex && k.onDynamic == (body && !body->rb->isKinematic)))
                return false;
            break;
        }
        default:
            return k == MakeKey(c, body);
    }
    return k.scale == ScaleOf(r);
}

void PhysicsWorld::Sync(bool poses) {
    for (auto& [id, b] : bodies_) {
        bool live = b->live && b->rb->isActiveAndEnabled() && !b->rb->IsDestroyPending();
        if (!live) {
            if (b->inWorld) RemoveBodyFromWorld(*b);
            continue;
        }
        if (!b->inWorld) EnsureBody(*b);
    }
    // By index: a mesh provider or a rebuild must not pull the list from under the walk.
    for (size_t i = 0; i < colliderOrder_.size(); ++i) {
        // Most colliders are unchanged level geometry and the walk waits on memory more than it
        // computes: fetch the records a few ahead, and what the records point at a little less.
        if (i + 2 * kSyncAhead < colliderOrder_.size()) {
            const char* ahead = reinterpret_cast<const char*>(colliderOrder_[i + 2 * kSyncAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        if (i + kSyncAhead < colliderOrder_.size()) {
            const ColliderRecord* ahead = colliderOrder_[i + kSyncAhead];
            __builtin_prefetch(ahead->collider);
            for (int line = 0; line < 4; ++line)
                __builtin_prefetch(reinterpret_cast<const char*>(ahead->collider) + 64 * line);
            __builtin_prefetch(ahead->gameObject->activeFlagAddress());
            __builtin_prefetch(&ahead->gameObject->layer);
            __builtin_prefetch(ahead->transform->versionAddress());
        }
        ColliderRecord& r = *colliderOrder_[i];
        Collider* c = r.collider;
        // isActiveAndEnabled, spelt out so the cached active flag is read in place.
        bool live = r.live && c->enabled && r.gameObject->activeInHierarchy() && !c->IsDestroyPending();
        if (!live) {
            if (r.built) {
                Detach(r);
                EndPairsOf(c);
            }
            continue;
        }
        // Asked again until it gives a mesh, so a render mesh set up after the collider counts.
        if (r.kind == kMesh && !static_cast<MeshCollider*>(c)->sharedMesh && !r.providedMesh &&
            MeshCollider::meshProvider)
            r.providedMesh = MeshCollider::meshProvider(c->gameObject());
        BodyRecord* want = FindBodyCached(r);
        if (!r.built || want != r.body || !KeyStands(r, want)) {
            ShapeKey key = MakeKey(c, want);
            Detach(r);
            r.key = key;
            Build(r);
            Attach(r, want);
            continue;
        }
        if (r.gameObject->layer != r.layer) Refilter(r);
        if (!poses || !r.shape) continue;
        if (r.body && !r.isTrigger) {
            if (c->gameObject() != r.body->rb->gameObject()) {
                btTransform rel = RelativeToBody(r, *r.body);
                if (!NearlySame(rel, r.relToBody)) {
                    r.relToBody = rel;
                    r.body->compound->updateChildTransform(r.childIndex, Shift(-r.body->com) * rel, true);
                    if (r.body->inWorld) world_->updateSingleAabb(r.body->body.get());
                }
            }
        } else if (!r.body) {
            // Unmoved static colliders, most of them, need no call.
            if (r.object && r.inWorld && r.transform->version() == r.seenVersion) continue;
            PlaceSingle(r);
        }
    }
    writeOrder_.clear();
    for (auto& [id, b] : bodies_) {
        if (!b->inWorld) continue;
        ApplyFields(*b);
        Transform* t = b->rb->transform();
        if (poses && t->version() != b->seenVersion) {
            // A Transform write wins over a pending move of the part it changed.
            btTransform from = b->body->getWorldTransform() * Shift(-b->com);
            btTransform to = ObjectPose(t);
            if ((from.getOrigin() - to.getOrigin()).length2() > 1e-12f) b->movePosition = false;
            if (std::fabs(std::fabs(from.getRotation().dot(to.getRotation())) - 1.0f) > 1e-7f) b->moveRotation = false;
            Teleport(*b, to);
            b->seenVersion = t->version();
        }
        int depth = 0;
        for (Transform* p = t->parent(); p; p = p->parent()) ++depth;
        b->depth = depth;
        writeOrder_.push_back(b.get());
        for (ColliderRecord* tr : b->triggers) PlaceSingle(*tr);
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const BodyRecord* a, const BodyRecord* b) { return a->depth < b->depth; });
    for (auto& [id, j] : joints_) {
        if (!j->live || !j->joint->isActiveAndEnabled()) {
            if (j->constraint) UnbuildJoint(*j);
            continue;
        }
        if (!j->constraint) {
            // A joint whose bodies are out of the simulation (a ragdoll's bones while the rider
            // is seated) is tried again only once the body set or its connected body changes.
            bool waiting = j->waitBodies == bodiesVersion_ && j->waitConnected == j->joint->connectedBody.get();
            if (waiting || !BuildJoint(*j)) continue;
        }
        UpdateJoint(*j);
    }
    structureDirty_ = false;
}

// ---- stepping

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    stepping_ = true;
    lastDt_ = dt;
    if (!(Physics::gravity == gravity_)) {
        gravity_ = Physics::gravity;
        world_->setGravity(ToBt(gravity_));
    }
    Sync(true);
    for (BodyRecord* b : writeOrder_) {
        btRigidBody* body = b->body.get();
        if (b->movePosition || b->moveRotation) {
            btTransform target = body->getWorldTransform() * Shift(-b->com);
            if (b->movePosition) target.setOrigin(b->targetPosition);
            if (b->moveRotation) target.setRotation(b->targetRotation);
            b->movePosition = b->moveRotation = false;
            btTransform pose = target * Shift(b->com);
            if (b->kinematic) {
                body->setWorldTransform(pose);  // Bullet derives the velocity from the last pose
            } else {
                body->setWorldTransform(pose);
                body->setInterpolationWorldTransform(pose);
            }
            body->activate(true);
            b->movedNow = true;
            for (ColliderRecord* t : b->triggers) PlaceSingle(*t);
        }
        if (!b->kinematic && body->isActive()) {
            // Damping as 1 / (1 + drag·dt): never reverses, stays stable for large drags.
            body->setLinearVelocity(body->getLinearVelocity() / (1.0f + std::max(b->rb->drag, 0.0f) * dt));
            body->setAngularVelocity(body->getAngularVelocity() / (1.0f + std::max(b->rb->angularDrag, 0.0f) * dt));
        }
        b->preLinear = body->getLinearVelocity();
        b->preAngular = body->getAngularVelocity();
    }
    StepWheels(dt);
    world_->stepSimulation(dt, 0, dt);
    for (BodyRecord* b : writeOrder_) {
        btRigidBody* body = b->body.get();
        if (b->kinematic || !body->isActive()) continue;
        btVector3 w = ProjectFrozen(*body, b->constraints, body->getAngularVelocity());
        float maxW = std::max(b->rb->maxAngularVelocity, 0.0f);
        if (w.length2() > maxW * maxW) w *= maxW / w.length();
        body->setAngularVelocity(w);
    }
    WriteBack();
    ++steps_;
    GatherContacts();
}

void PhysicsWorld::WriteBack() {
    // Parents first, so a child body's own pose is the last word on its Transform. Kinematic
    // bodies keep the pose game code gave them unless they were moved through the step; bodies
    // not written here follow their Transform (moved with a parent) at the next sync.
    for (BodyRecord* b : writeOrder_) {
        btRigidBody* body = b->body.get();
        bool write = b->kinematic ? b->movedNow : body->isActive();
        b->movedNow = false;
        b->written = write;
        if (!write) continue;
        btTransform pose = body->getWorldTransform() * Shift(-b->com);
        b->rb->transform()->SetPositionAndRotation(ToNr(pose.getOrigin()), ToNr(pose.getRotation()));
    }
    for (BodyRecord* b : writeOrder_) {
        if (b->written) b->seenVersion = b->rb->transform()->version();
        for (ColliderRecord* t : b->triggers) PlaceSingle(*t);
    }
}

}  // namespace nr
