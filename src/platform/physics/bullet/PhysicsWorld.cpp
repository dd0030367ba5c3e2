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
#include "platform/physics/bullet/PairFilter.h"

namespace nr {

using namespace physics;

namespace {

enum ShapeKind { kBox = 0, kSphere = 1, kCapsule = 2, kMesh = 3, kWheel = 4 };

btTransform ObjectPose(const Transform* t) { return Pose(t->position(), t->rotation()); }

btTransform Shift(const btVector3& v) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(v);
    return t;
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

bool NearlySame(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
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
    if (rigid) world_->addRigidBody(static_cast<btRigidBody*>(o));
    else world_->addCollisionObject(o);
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

// ---- shapes

BodyRecord* PhysicsWorld::FindBody(Collider* c) const {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->record_ && rb->record_->live && rb->system_ && rb->record_->inWorld) return rb->record_;
        }
    }
    return nullptr;
}

BodyRecord* PhysicsWorld::FindBodyCached(ColliderRecord& r) {
    // Reparenting or a body coming or going invalidates the last lookup.
    bool same = r.chainVersion == bodiesVersion_;
    size_t n = 0;
    for (const Transform* t = r.collider->transform(); t && same; t = t->parent(), ++n)
        same = n < r.chain.size() && r.chain[n] == t;
    if (same && n == r.chain.size()) return r.foundBody;
    r.chain.clear();
    for (const Transform* t = r.collider->transform(); t; t = t->parent()) r.chain.push_back(t);
    r.chainVersion = bodiesVersion_;
    r.foundBody = FindBody(r.collider);
    return r.foundBody;
}

ShapeKey PhysicsWorld::MakeKey(Collider* c, const BodyRecord* body) const {
    ShapeKey k;
    k.trigger = c->isTrigger;
    k.kind = c->record_->kind;
    switch (k.kind) {
        case kBox: {
            auto* b = static_cast<BoxCollider*>(c);
            k.center = b->center, k.dims = b->size;
            break;
        }
        case kSphere: {
            auto* s = static_cast<SphereCollider*>(c);
            k.center = s->center, k.dims = {s->radius, 0, 0};
            break;
        }
        case kCapsule: {
            auto* cap = static_cast<CapsuleCollider*>(c);
            k.center = cap->center, k.dims = {cap->radius, cap->height, 0}, k.direction = cap->direction;
            break;
        }
        case kMesh: {
            auto* m = static_cast<MeshCollider*>(c);
            const PhysicsMesh* mesh = m->sharedMesh ? m->sharedMesh.get() : c->record_->providedMesh.get();
            k.mesh = mesh;
            k.meshVersion = mesh ? mesh->version : 0;
            k.convex = m->convex;
            k.onDynamic = body && !body->rb->isKinematic;
            break;
        }
        default:
            k.trigger = false;
            k.scale = {1, 1, 1};
            return k;
    }
    k.scale = c->transform()->lossyScale();
    return k;
}

std::shared_ptr<MeshData> PhysicsWorld::MeshFor(const std::shared_ptr<PhysicsMesh>& mesh) {
    auto it = meshCache_.find(mesh.get());
    if (it != meshCache_.end()) {
        if (auto d = it->second.lock(); d && d->version == mesh->version) return d;
    }
    auto d = std::make_shared<MeshData>();
    d->version = mesh->version;
    d->vertices.reserve(mesh->vertices.size() * 3);
    for (const Vector3& v : mesh->vertices) d->vertices.insert(d->vertices.end(), {v.x, v.y, v.z});
    d->indices.assign(mesh->indices.begin(), mesh->indices.end());
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(d->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(d->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(d->vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    d->array = std::make_unique<btTriangleIndexVertexArray>();
    d->array->addIndexedMesh(part, PHY_INTEGER);
    d->bvh = std::make_unique<btBvhTriangleMeshShape>(d->array.get(), true, true);
    meshCache_[mesh.get()] = d;
    return d;
}

void PhysicsWorld::Build(ColliderRecord& r) {
    r.built = true;
    r.shape.reset();
    r.mesh.reset();
    r.isTrigger = r.key.trigger;
    r.layer = r.collider->gameObject()->layer;
    const ShapeKey& k = r.key;
    Vector3 s{std::fabs(k.scale.x), std::fabs(k.scale.y), std::fabs(k.scale.z)};
    r.offset = Shift(ToBt(Vector3::Scale(k.center, k.scale)));
    switch (k.kind) {
        case kBox: {
            Vector3 half = Vector3::Scale(k.dims, s) * 0.5f;
            half = {std::max(std::fabs(half.x), 1e-4f), std::max(std::fabs(half.y), 1e-4f),
                    std::max(std::fabs(half.z), 1e-4f)};
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float smallest = std::min({half.x, half.y, half.z});
            box->setMargin(std::min(0.04f, smallest * 0.2f));
            r.volume = 8.0f * half.x * half.y * half.z;
            r.shape = std::move(box);
            break;
        }
        case kSphere: {
            float rad = std::max(std::fabs(k.dims.x) * std::max({s.x, s.y, s.z}), 1e-4f);
            r.shape = std::make_unique<btSphereShape>(rad);
            r.volume = 4.18879f * rad * rad * rad;
            break;
        }
        case kCapsule: {
            int dir = std::clamp(k.direction, 0, 2);
            float axisScale = dir == 0 ? s.x : (dir == 1 ? s.y : s.z);
            float radScale = dir == 0 ? MaxAbs(s.y, s.z) : (dir == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y));
            float rad = std::max(std::fabs(k.dims.x) * radScale, 1e-4f);
            float cyl = std::max(std::fabs(k.dims.y) * axisScale - 2.0f * rad, 0.0f);
            if (dir == 0) r.shape = std::make_unique<btCapsuleShapeX>(rad, cyl);
            else if (dir == 1) r.shape = std::make_unique<btCapsuleShape>(rad, cyl);
            else r.shape = std::make_unique<btCapsuleShapeZ>(rad, cyl);
            r.volume = 3.14159f * rad * rad * (cyl + 4.0f / 3.0f * rad);
            break;
        }
        case kMesh: {
            auto* mc = static_cast<MeshCollider*>(r.collider);
            std::shared_ptr<PhysicsMesh> mesh = mc->sharedMesh ? mc->sharedMesh : r.providedMesh;
            if (!mesh || mesh->indices.empty()) break;
            bool bad = mesh->indices.size() % 3 != 0;
            for (uint32_t i : mesh->indices) bad = bad || i >= mesh->vertices.size();
            if (bad) {
                if (!r.reportedBadMesh)
                    Debug::Errorf(
                        "MeshCollider on '{}': mesh has {} indices for {} vertices (need whole triangles "
                        "of valid indices); collider left empty",
                        r.collider->gameObject()->name, mesh->indices.size(), mesh->vertices.size());
                r.reportedBadMesh = true;
                break;
            }
            Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
            for (const Vector3& v : mesh->vertices) lo = Vector3::Min(lo, v), hi = Vector3::Max(hi, v);
            Vector3 ext = Vector3::Scale(hi - lo, s);
            r.volume = std::max(ext.x * ext.y * ext.z, 1e-6f);
            if (k.convex || k.onDynamic) {
                if (!k.convex && !r.reportedBadMesh) {
                    Debug::Warnf("MeshCollider on '{}' is concave on a moving body; using its convex hull",
                                 r.collider->gameObject()->name);
                    r.reportedBadMesh = true;
                }
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& v : mesh->vertices) hull->addPoint(ToBt(v), false);
                hull->setLocalScaling(ToBt(s));
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                hull->setMargin(0.01f);
                r.shape = std::move(hull);
            } else {
                r.mesh = MeshFor(mesh);
                r.shape = std::make_unique<btScaledBvhTriangleMeshShape>(r.mesh->bvh.get(), ToBt(s));
            }
            break;
        }
        default:
            break;
    }
    if (r.shape) r.shape->setUserPointer(&r);
}

btTransform PhysicsWorld::ColliderPose(const ColliderRecord& r) const {
    return ObjectPose(r.collider->transform()) * r.offset;
}

btTransform PhysicsWorld::RelativeToBody(const ColliderRecord& r, const BodyRecord& b) const {
    if (r.collider->gameObject() == b.rb->gameObject()) return r.offset;
    return ObjectPose(b.rb->transform()).inverse() * ColliderPose(r);
}

void PhysicsWorld::Attach(ColliderRecord& r, BodyRecord* body) {
    r.body = body;
    if (!r.shape) return;
    if (body && !r.isTrigger) {
        auto& list = body->solids;
        list.insert(std::upper_bound(list.begin(), list.end(), &r,
                                     [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; }),
                    &r);
        r.relToBody = RelativeToBody(r, *body);
        RebuildCompound(*body);
        return;
    }
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    r.owner.body = body;
    r.owner.collider = &r;
    r.object->setUserPointer(&r.owner);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (r.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    r.object->setCollisionFlags(flags);
    r.object->setFriction(r.collider->material.dynamicFriction);
    r.object->setRestitution(r.collider->material.bounciness);
    if (body) {
        body->triggers.push_back(&r);
        r.relToBody = RelativeToBody(r, *body);
    }
    PlaceSingle(r);
    AddToWorld(r.object.get(), false);
    r.inWorld = true;
}

void PhysicsWorld::Detach(ColliderRecord& r) {
    if (r.object) {
        if (r.inWorld) RemoveFromWorld(r.object.get(), false);
        r.inWorld = false;
        r.object.reset();
    }
    if (BodyRecord* b = r.body) {
        auto& s = b->solids;
        if (std::find(s.begin(), s.end(), &r) != s.end()) {
            s.erase(std::remove(s.begin(), s.end(), &r), s.end());
            // The compound must stop referring to the shape before the shape goes.
            RebuildCompound(*b);
        }
        b->triggers.erase(std::remove(b->triggers.begin(), b->triggers.end(), &r), b->triggers.end());
    }
    r.body = nullptr;
    r.owner.body = nullptr;
    r.childIndex = -1;
    r.built = false;
    r.shape.reset();
    r.mesh.reset();
}

void PhysicsWorld::PlaceSingle(ColliderRecord& r) {
    if (!r.object) return;
    btTransform pose;
    if (r.body && r.body->body) {
        pose = r.body->body->getWorldTransform() * Shift(-r.body->com) * r.relToBody;
    } else {
        uint64_t v = r.collider->transform()->version();
        if (v == r.seenVersion && r.inWorld) return;
        r.seenVersion = v;
        pose = ColliderPose(r);
    }
    r.object->setWorldTransform(pose);
    r.object->setInterpolationWorldTransform(pose);
    if (r.inWorld) world_->updateSingleAabb(r.object.get());
}

// ---- bodies

void PhysicsWorld::EnsureBody(BodyRecord& b) {
    if (!b.body) {
        b.compound = std::make_unique<btCompoundShape>(false);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), btVector3(1, 1, 1));
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b.owner);
        // No gyroscopic term: it is ill-defined once a frozen axis has zero inverse inertia.
        b.body->setFlags((b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY) & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        b.mass = -1.0f;
        b.com = btVector3(0, 0, 0);
        btTransform pose = ObjectPose(b.rb->transform());
        b.body->setCenterOfMassTransform(pose);
        b.seenVersion = b.rb->transform()->version();
    }
    if (!b.inWorld) {
        btTransform pose = ObjectPose(b.rb->transform()) * Shift(b.com);
        if (b.rb->transform()->version() != b.seenVersion) {
            b.body->setCenterOfMassTransform(pose);
            b.seenVersion = b.rb->transform()->version();
        }
        AddToWorld(b.body.get(), true);
        b.inWorld = true;
        ++bodiesVersion_;
        b.body->activate(true);
        ApplyFields(b);
        for (ColliderRecord* t : b.triggers)
            if (t->object && !t->inWorld) AddToWorld(t->object.get(), false), t->inWorld = true;
    }
}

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
    b.autoCom = volume > 0 ? centre / volume : btVector3(0, 0, 0);
    bool wasIn = b.inWorld;
    if (wasIn) RemoveFromWorld(b.body.get(), true);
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
    b.mass = b.rb->mass;
    btVector3 inertia(0, 0, 0);
    if (!kin) {
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(1, 1, 1) * (mass / 6.0f);
        inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f) * mass);
    }
    b.inertia = inertia;
    b.body->setMassProps(kin ? 0.0f : mass, inertia);
    RigidbodyConstraints c = b.rb->constraints;
    b.constraints = c;
    if (!kin) {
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

void PhysicsWorld::SetCom(BodyRecord& b, const btVector3& com) {
    btTransform objPose = b.body->getWorldTransform() * Shift(-b.com);
    btVector3 w = b.body->getAngularVelocity();
    btVector3 shiftWorld = objPose.getBasis() * (com - b.com);
    btVector3 v = b.body->getLinearVelocity() + w.cross(shiftWorld);
    b.com = com;
    for (ColliderRecord* s : b.solids)
        b.compound->updateChildTransform(s->childIndex, Shift(-com) * s->relToBody, false);
    b.compound->recalculateLocalAabb();
    b.body->setCenterOfMassTransform(objPose * Shift(com));
    if (!b.kinematic) b.body->setLinearVelocity(v * b.body->getLinearFactor());
    ApplyMassProps(b);
    for (JointRecord* j : b.joints) UnbuildJoint(*j);
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
}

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
            b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
            b.body->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            b.body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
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
    if (!b->inWorld) {
        if (!rb->isActiveAndEnabled()) return nullptr;
        EnsureBody(*b);
    }
    ApplyFields(*b);
    return b;
}

void PhysicsWorld::Teleport(BodyRecord& b, const btTransform& objectPose) {
    btTransform pose = objectPose * Shift(b.com);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
    for (ColliderRecord* t : b.triggers) PlaceSingle(*t);
}

// ---- sync

void PhysicsWorld::Sync(bool poses) {
    for (auto& [id, b] : bodies_) {
        bool live = b->live && b->rb->isActiveAndEnabled() && !b->rb->IsDestroyPending();
        if (!live) {
            if (b->inWorld) RemoveBodyFromWorld(*b);
            continue;
        }
        if (!b->inWorld) EnsureBody(*b);
    }
    for (auto& [id, rp] : colliders_) {
        ColliderRecord& r = *rp;
        Collider* c = r.collider;
        bool live = r.live && c->isActiveAndEnabled() && !c->IsDestroyPending();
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
        ShapeKey key = MakeKey(c, want);
        if (!r.built || want != r.body || !(key == r.key)) {
            Detach(r);
            r.key = key;
            Build(r);
            Attach(r, want);
            continue;
        }
        if (c->gameObject()->layer != r.layer) Refilter(r);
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
        if (!j->constraint) BuildJoint(*j);
        if (j->constraint) UpdateJoint(*j);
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
