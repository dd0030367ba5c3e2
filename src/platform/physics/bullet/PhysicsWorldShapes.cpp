// PhysicsWorld: collider shapes, their compound children and single objects.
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

BodyRecord* PhysicsWorld::FindBodyAgain(ColliderRecord& r) {
    // Reparenting or a body coming or going invalidates the last lookup (FindBodyCached answers
    // while neither happened). A moved collider with the same parents keeps its answer.
    uint64_t poseVersion = r.transform->version();
    r.chainPoseVersion = poseVersion;
    bool same = r.chainVersion == bodiesVersion_;
    size_t n = 0;
    // Compares the current parent chain with the stored one link by link. The stored pointers are
    // only compared, never followed.
    for (const Transform* t = r.collider->transform(); t && same; t = t->parent(), ++n)
        same = n < r.chain.size() && r.chain[n] == t;
    // The length check catches a chain that got shorter. If the stored chain has three links and
    // the top one was removed, the first two still match, but n is 2 and the lookup runs again.
    if (same && n == r.chain.size()) return r.foundBody;
    r.chain.clear();
    for (const Transform* t = r.collider->transform(); t; t = t->parent()) r.chain.push_back(t);
    r.chainVersion = bodiesVersion_;
    r.foundBody = FindBody(r.collider);
    return r.foundBody;
}

// Gathers the settings that decide the shape, and Build works from this key. The collider's record
// must exist and have its kind set.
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
            // Editing a mesh in place keeps its pointer, so the version is what makes the key
            // differ.
            k.meshVersion = mesh ? mesh->version : 0;
            k.convex = m->convex;
            // Only meshes depend on how the body moves: a concave mesh is kept on a kinematic body
            // but becomes a hull on a dynamic one.
            k.onDynamic = body && !body->rb->isKinematic;
            break;
        }
        default:
            k.trigger = false;
            k.scale = {1, 1, 1};
            return k;
    }
    k.scale = ScaleOf(*c->record_);
    return k;
}

// Returns the Bullet triangle data for a mesh, shared between colliders. The cache holds weak
// references, so the data lives only as long as some collider keeps it, and a changed version
// leads to a new build while existing holders keep the old one.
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
    // Bullet reads these arrays in place rather than copying them, so the vectors in MeshData must
    // not be resized or freed while the tree is in use.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(d->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(d->vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    d->array = std::make_unique<btTriangleIndexVertexArray>();
    d->array->addIndexedMesh(part, PHY_INTEGER);
    // The tree is built at once from the array, so the mesh part has to be added first. It is
    // unscaled, and each collider applies its own scale in a wrapper shape.
    d->bvh = std::make_unique<btBvhTriangleMeshShape>(d->array.get(), true, true);
    meshCache_[mesh.get()] = d;
    return d;
}

// Turns r.key into a shape, local offset and volume. The key must be up to date. An empty or
// invalid mesh leaves the shape null, and such a collider is marked built but is ignored by Attach
// and Accepts.
void PhysicsWorld::Build(ColliderRecord& r) {
    r.built = true;
    // The shape goes before the mesh because a scaled mesh shape points into the mesh's tree.
    r.shape.reset();
    r.mesh.reset();
    r.isTrigger = r.key.trigger;
    r.layer = r.collider->gameObject()->layer;
    const ShapeKey& k = r.key;
    Vector3 s{std::fabs(k.scale.x), std::fabs(k.scale.y), std::fabs(k.scale.z)};
    // The centre uses the signed scale while sizes use its absolute value. A centre of x = 1 under
    // scale -2 moves to -2, and the size is still doubled.
    r.offset = Shift(ToBt(Vector3::Scale(k.center, k.scale)));
    switch (k.kind) {
        case kBox: {
            Vector3 half = Vector3::Scale(k.dims, s) * 0.5f;
            // A flat or zero-sized box still gets a small thickness.
            half = {std::max(std::fabs(half.x), 1e-4f), std::max(std::fabs(half.y), 1e-4f),
                    std::max(std::fabs(half.z), 1e-4f)};
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            float smallest = std::min({half.x, half.y, half.z});
            // The margin is at most a fifth of the thinnest half extent, so thin boxes are not all
            // margin: a half extent of 0.05 gives 0.01, and 1.0 gives 0.04. Bullet keeps the outer
            // size when a box's margin changes.
            box->setMargin(std::min(0.04f, smallest * 0.2f));
            r.volume = 8.0f * half.x * half.y * half.z;
            r.shape = std::move(box);
            break;
        }
        case kSphere: {
            // A sphere cannot be stretched, so the largest axis scale sets the radius.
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
            // The collider's height includes both caps, while Bullet wants only the straight part.
            // Radius 0.5 and height 2 give 1. A height below the diameter gives 0, which is a
            // sphere.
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
            // An index past the last vertex would make Bullet read outside the array, so one bad
            // index rejects the whole mesh.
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
            // The volume of the scaled bounding box stands in for the mesh's own, with a floor so
            // that a flat mesh does not give zero.
            r.volume = std::max(ext.x * ext.y * ext.z, 1e-6f);
            if (k.convex || k.onDynamic) {
                if (!k.convex && !r.reportedBadMesh) {
                    Debug::Warnf("MeshCollider on '{}' is concave on a moving body; using its convex hull",
                                 r.collider->gameObject()->name);
                    r.reportedBadMesh = true;
                }
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds update, which recalcLocalAabb then does once
                // for all points.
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
    // The shape points back at its record, so the record must stay at the same address while the
    // shape exists.
    if (r.shape) r.shape->setUserPointer(&r);
}

btTransform PhysicsWorld::ColliderPose(const ColliderRecord& r) const {
    return ObjectPose(r.collider->transform()) * r.offset;
}

btTransform PhysicsWorld::RelativeToBody(const ColliderRecord& r, const BodyRecord& b) const {
    // On the same object the two poses cancel out, so the offset is returned directly, without
    // rounding from the inverse.
    if (r.collider->gameObject() == b.rb->gameObject()) return r.offset;
    return ObjectPose(b.rb->transform()).inverse() * ColliderPose(r);
}

// Puts a built collider into the world. A solid collider on a body becomes a child of that body's
// compound. A trigger, or a collider without a body, gets its own collision object.
void PhysicsWorld::Attach(ColliderRecord& r, BodyRecord* body) {
    r.body = body;
    if (!r.shape) return;
    if (body && !r.isTrigger) {
        auto& list = body->solids;
        // Inserting by id keeps the solids in the same order whatever order they were attached in.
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
    // A trigger on a body is kinematic because PlaceSingle moves it along with the body. Without a
    // body it is static.
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    r.object->setCollisionFlags(flags);
    r.object->setFriction(r.collider->material.dynamicFriction);
    r.object->setRestitution(r.collider->material.bounciness);
    if (body) {
        body->triggers.push_back(&r);
        r.relToBody = RelativeToBody(r, *body);
    }
    // Placing comes before adding, so the object enters the broadphase at its real position. As
    // inWorld is still false, PlaceSingle neither takes its early exit nor updates bounds that do
    // not exist yet.
    PlaceSingle(r);
    AddToWorld(r.object.get(), false);
    r.inWorld = true;
}

// Undoes Attach and Build, and also works on a record that was never attached. The object leaves
// the world before it is destroyed, and the shape goes last because the object and the compound
// refer to it.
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
        // Bullet's body transform sits at the centre of mass, so shifting by -com returns to the
        // object's origin before relToBody applies. Unrotated, a body at y = 3 with com 1 and a
        // relative offset of 0.5 puts the trigger at 2.5.
        pose = r.body->body->getWorldTransform() * Shift(-r.body->com) * r.relToBody;
    } else {
        uint64_t v = r.collider->transform()->version();
        // An unmoved collider is skipped, but only once it is in the world, because a newly
        // created object needs its pose even if the version is unchanged.
        if (v == r.seenVersion && r.inWorld) return;
        r.seenVersion = v;
        pose = ColliderPose(r);
    }
    r.object->setWorldTransform(pose);
    r.object->setInterpolationWorldTransform(pose);
    // Broadphase queries find objects by these bounds, so they must follow the new pose.
    if (r.inWorld) world_->updateSingleAabb(r.object.get());
}

}  // namespace nr
