#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace nr {

// Collision geometry for a MeshCollider: vertices in the collider object's local space (metres)
// and three indices per triangle. Bump `version` after editing so colliders using it rebuild.
struct PhysicsMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    uint64_t version = 0;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace nr
