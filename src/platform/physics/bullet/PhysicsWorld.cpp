#include "platform/physics/bullet/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

// Marks (in Bullet's third user index) an object that is not a rigid body and whose broadphase
// bounds are those of its current pose: it has been refreshed since it entered the world, and
// it only moves through PlaceSingle, which refreshes it there and then.
constexpr int kBoundsCurrent = 1;

// Bullet's world with a cheaper per-step refresh of the bounds. Bullet recomputes every object's
// bounds each step, which keeps every proxy in its broadphase's dynamic tree (a proxy left alone
// for two steps would move to the fixed tree). A static collider or trigger whose bounds are
// current changes nothing there but the proxy's place in the broadphase's stage lists, which
// only decide what moves to the fixed tree. So here the stage is held at 0, where every proxy
// stays, and only the rigid bodies and the objects not yet refreshed are walked, in world order
// as before: the trees, and so the pairs and their order, come out exactly as with a full walk.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
        listed_ = false;
    }
    void removeCollisionObject(btCollisionObject* o) override {
        btDiscreteDynamicsWorld::removeCollisionObject(o);
        listed_ = false;
    }
    void removeRigidBody(btRigidBody* b) override {
        btDiscreteDynamicsWorld::removeRigidBody(b);
        listed_ = false;
    }

    void updateAabbs() override {
        if (!listed_) ListDue();
        for (int i : due_) {
            btCollisionObject* o = m_collisionObjects[i];
            bool rigid = o->getInternalType() == btCollisionObject::CO_RIGID_BODY;
            if (!rigid && o->getUserIndex3() == kBoundsCurrent) continue;  // refreshed since listed
            if (m_forceUpdateAllAabbs || o->isActive()) {
                updateSingleAabb(o);
                if (!rigid) o->setUserIndex3(kBoundsCurrent);
            }
        }
    }

    void computeOverlappingPairs() override {
        btDiscreteDynamicsWorld::computeOverlappingPairs();
        // The pair pass steps the stage on; every proxy is in stage 0, so it found none to move.
        static_cast<btDbvtBroadphase*>(m_broadphasePairCache)->m_stageCurrent = 0;
    }

    // Kinematic bodies' velocities from their last move: the rigid bodies alone, not every object.
    void saveKinematicState(btScalar timeStep) override {
        if (!listed_) ListDue();
        for (int i : rigid_) {
            auto* body = static_cast<btRigidBody*>(m_collisionObjects[i]);
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }

private:
    // The world indices of the rigid bodies and of the other objects not yet refreshed.
    void ListDue() {
        due_.clear();
        rigid_.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            bool rigid = o->getInternalType() == btCollisionObject::CO_RIGID_BODY;
            if (rigid) rigid_.push_back(i);
            if (rigid || o->getUserIndex3() != kBoundsCurrent) due_.push_back(i);
        }
        listed_ = true;
    }

    std::vector<int> due_, rigid_;
    bool listed_ = false;
};

}  // namespace

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<SteppedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    PairFilter::InstallCallbacks();
    gravity_ = Physics::gravity;
    world_->setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& [id, j] : joints_) {
        UnbuildJoint(*j);
        if (j->joint) j->joint->record_ = nullptr, j->joint->system_ = nullptr;
    }
    for (auto& [id, c] : colliders_) {
        if (c->object && c->inWorld) world_->removeCollisionObject(c->object.get());
        c->inWorld = false;
        if (c->collider) c->collider->record_ = nullptr, c->collider->system_ = nullptr;
    }
    for (auto& [id, b] : bodies_) {
        if (b->body && b->inWorld) world_->removeRigidBody(b->body.get());
        b->inWorld = false;
        if (b->rb) b->rb->record_ = nullptr, b->rb->system_ = nullptr;
    }
    joints_.clear();
    bodies_.clear();
    colliderOrder_.clear();
    colliders_.clear();
    world_.reset();
}

// ---- registration

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = rb;
    rec->ref = Ref<Rigidbody>(rb);
    rec->id = rb->GetInstanceID();
    rec->owner.body = rec.get();
    rb->record_ = rec.get();
    bodies_[rec->id] = std::move(rec);
    structureDirty_ = true;
    ++bodiesVersion_;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    BodyRecord* b = rb->record_;
    if (!b) return;
    SetBodyLive(rb, false);
    for (auto& [id, c] : colliders_)
        if (c->body == b) Detach(*c);
    for (auto& [id, j] : joints_)
        if (j->a == b || j->b == b) UnbuildJoint(*j);
    writeOrder_.erase(std::remove(writeOrder_.begin(), writeOrder_.end(), b), writeOrder_.end());
    rb->record_ = nullptr;
    bodies_.erase(b->id);
    structureDirty_ = true;
    ++bodiesVersion_;
}

void PhysicsWorld::SetBodyLive(Rigidbody* rb, bool live) {
    BodyRecord* b = rb->record_;
    if (!b) return;
    if (b->live != live) ++bodiesVersion_;
    b->live = live;
    if (!live && b->inWorld) RemoveBodyFromWorld(*b);
    structureDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = c;
    rec->transform = c->transform();
    rec->gameObject = c->gameObject();
    rec->ref = Ref<Collider>(c);
    rec->id = c->GetInstanceID();
    rec->owner.collider = rec.get();
    c->record_ = rec.get();
    if (dynamic_cast<BoxCollider*>(c)) rec->kind = kBox;
    else if (dynamic_cast<SphereCollider*>(c)) rec->kind = kSphere;
    else if (dynamic_cast<CapsuleCollider*>(c)) rec->kind = kCapsule;
    else if (dynamic_cast<MeshCollider*>(c)) rec->kind = kMesh;
    else rec->kind = kWheel;
    if (auto* w = dynamic_cast<WheelCollider*>(c)) wheels_[rec->id] = w;
    auto at = std::lower_bound(colliderOrder_.begin(), colliderOrder_.end(), rec->id,
                               [](const ColliderRecord* a, uint64_t id) { return a->id < id; });
    colliderOrder_.insert(at, rec.get());
    colliders_[rec->id] = std::move(rec);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    ColliderRecord* r = c->record_;
    if (!r) return;
    SetColliderLive(c, false);
    Detach(*r);
    wheels_.erase(r->id);
    c->record_ = nullptr;
    auto at = std::lower_bound(colliderOrder_.begin(), colliderOrder_.end(), r->id,
                               [](const ColliderRecord* a, uint64_t id) { return a->id < id; });
    if (at != colliderOrder_.end() && *at == r) colliderOrder_.erase(at);
    colliders_.erase(r->id);
}

void PhysicsWorld::SetColliderLive(Collider* c, bool live) {
    ColliderRecord* r = c->record_;
    if (!r) return;
    if (r->live == live) return;
    r->live = live;
    if (!live) {
        Detach(*r);
        EndPairsOf(c);
    }
    structureDirty_ = true;
}

void PhysicsWorld::ForgetComponent(Component* c) {
    if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
        if (rb->record_ && rb->system_) RemoveBody(rb);
    } else if (auto* col = dynamic_cast<Collider*>(c)) {
        if (col->record_ && col->system_) RemoveCollider(col);
    } else if (auto* j = dynamic_cast<Joint*>(c)) {
        if (j->record_ && j->system_) RemoveJoint(j);
    }
}

// ---- world membership

void PhysicsWorld::AddToWorld(btCollisionObject* o, bool rigid) {
    if (rigid) {
        world_->addRigidBody(static_cast<btRigidBody*>(o));
    } else {
        // Entering the world sets bounds without the contact margin: the next step refreshes them.
        o->setUserIndex3(0);
        world_->addCollisionObject(o);
    }
}

void PhysicsWorld::RemoveFromWorld(btCollisionObject* o, bool rigid) {
    if (rigid) world_->removeRigidBody(static_cast<btRigidBody*>(o));
    else world_->removeCollisionObject(o);
}

void PhysicsWorld::RemoveBodyFromWorld(BodyRecord& b) {
    UnbuildJointsOf(b);
    if (b.inWorld) RemoveFromWorld(b.body.get(), true), ++bodiesVersion_;
    b.inWorld = false;
    for (ColliderRecord* t : b.triggers)
        if (t->inWorld) RemoveFromWorld(t->object.get(), false), t->inWorld = false;
}

void PhysicsWorld::Refilter(ColliderRecord& c) {
    c.layer = c.collider->gameObject()->layer;
    if (c.object && c.inWorld) {
        RemoveFromWorld(c.object.get(), false);
        AddToWorld(c.object.get(), false);
    } else if (c.body && c.body->inWorld) {
        RemoveFromWorld(c.body->body.get(), true);
        AddToWorld(c.body->body.get(), true);
    }
}

void PhysicsWorld::RefilterAll() {
    for (auto& [id, c] : colliders_)
        if (c->collider) c->layer = c->collider->gameObject()->layer;
    for (auto& [id, b] : bodies_)
        if (b->inWorld) RemoveFromWorld(b->body.get(), true), AddToWorld(b->body.get(), true);
    for (auto& [id, c] : colliders_)
        if (c->object && c->inWorld) RemoveFromWorld(c->object.get(), false), AddToWorld(c->object.get(), false);
}

}  // namespace nr
