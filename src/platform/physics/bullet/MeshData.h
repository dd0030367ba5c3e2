#pragma once
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace nr::physics {

// A triangle mesh prepared for Bullet once and shared by every collider using the same mesh.
struct MeshData {
    std::vector<btScalar> vertices;  // x, y, z per vertex
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
    uint64_t version = 0;
};

}  // namespace nr::physics
