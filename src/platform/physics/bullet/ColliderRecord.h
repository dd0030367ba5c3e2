#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/object/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMesh.h"
#include "platform/physics/bullet/ObjectOwner.h"

namespace nr::physics {

struct BodyRecord;
struct MeshData;

// What a collider's shape was built from; a change means a rebuild.
struct ShapeKey {
    int kind = -1;
    Vector3 center, dims, scale;
    int direction = 0;
    const void* mesh = nullptr;
    uint64_t meshVersion = 0;
    bool convex = false;
    bool trigger = false;
    bool onDynamic = false;
    bool operator==(const ShapeKey&) const = default;
};

// The physics side of one collider. The fields Sync reads for every collider every step come
// first, so a record's check touches as few cache lines as it can.
struct ColliderRecord {
    Collider* collider = nullptr;
    Transform* transform = nullptr;    // the collider's, fixed for its life
    GameObject* gameObject = nullptr;  // the collider's, fixed for its life
    BodyRecord* body = nullptr;        // the rigid body it moves with, when attached
    bool live = false;                 // enabled and active: part of the simulation
    bool built = false;                // shape made for `key`
    bool isTrigger = false;            // as built
    bool inWorld = false;
    int kind = -1;  // shape kind, fixed by the component's class
    int layer = 0;
    uint64_t seenVersion = ~0ull;       // transform version the object was placed for
    uint64_t chainVersion = 0;          // body-set version of the body lookup
    uint64_t chainPoseVersion = ~0ull;  // transform version at that lookup (a reparent bumps it)
    BodyRecord* foundBody = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // its own object: static colliders and triggers
    Vector3 scale;                              // the transform's lossy scale ...
    uint64_t scaleVersion = ~0ull;              // ... at this transform version
    ShapeKey key;

    Ref<Collider> ref;
    uint64_t id = 0;
    std::shared_ptr<MeshData> mesh;
    ObjectOwner owner;
    int childIndex = -1;                        // place in the body's compound
    btTransform offset;                         // shape frame relative to the collider object's pose (centre, scaled)
    btTransform relToBody;                      // shape frame relative to the body object's pose
    float volume = 0.0f;                        // m³, for the automatic centre of mass
    std::vector<const Transform*> chain;        // the parents seen when the body was looked up
    std::shared_ptr<PhysicsMesh> providedMesh;  // from MeshCollider::meshProvider
    bool reportedBadMesh = false;
};

}  // namespace nr::physics
