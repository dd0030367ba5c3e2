#pragma once
#include <functional>
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMesh.h"

namespace nr {

// A triangle mesh in the object's local space, scaled by the transform. Concave meshes are for
// static and kinematic colliders; on a dynamic body, or when convex is set, the mesh's convex
// hull is used.
class MeshCollider : public Collider {
    NR_COMPONENT(MeshCollider, Collider);

public:
    std::shared_ptr<PhysicsMesh> sharedMesh;
    bool convex = false;

    // Supplies the mesh of an object whose collider has no sharedMesh (the renderer installs
    // one that reads the object's mesh filter). Null result: the collider stays empty.
    static std::function<std::shared_ptr<PhysicsMesh>(GameObject*)> meshProvider;
};

}  // namespace nr
