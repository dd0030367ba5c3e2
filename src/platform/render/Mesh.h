#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

namespace nr {

// How a mesh's triangles fill its bounds (Mesh::Fill).
enum class MeshFill {
    Partial,    // neither of these
    Box,        // a closed solid that encloses the whole box: a box
    Rectangle,  // flat, on one side of the box, covering all of it, every front face one way
};

// A range of the triangle list drawn with one material of the renderer.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Triangle geometry in the object's frame. Triangles are listed clockwise as seen from their
// front side. The render device uploads a mesh on first use and again when `revision` changes.
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;        // per vertex; white when empty
    std::vector<Vector2> uv;          // per vertex; zero when empty
    std::vector<uint32_t> triangles;  // three indices per triangle
    // Ranges of `triangles` per material; empty means one range over all of them.
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    uint64_t revision = 1;
    // The scene-data description this mesh was built from (JSON text); empty for code-built ones.
    std::string description;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;

    // True when the triangles close a solid: every edge, corners matched by position, is shared
    // by exactly two triangles that run along it in opposite directions. Seen from outside such
    // a mesh only front faces are ever nearest, so its back faces can be skipped (the shadow map
    // does). Worked out once per revision.
    bool IsClosed() const;
    // True when each triangle's three corners carry the same normal (flat shading): light that
    // depends only on the normal is then alike over the whole triangle, so the renderer may
    // work it out per corner. Worked out once per revision.
    bool IsFlat() const;

    // Whether the mesh is its bounds' box or a rectangle filling one side of them (a plane), and
    // for a rectangle the normal of its front faces (along an axis). Whatever such a mesh's box
    // or rectangle covers on screen, the mesh covers. Worked out once per revision.
    MeshFill Fill(Vector3* frontNormal = nullptr) const;

    void RecalculateBounds();
    // Gives every triangle its face normal; meant for meshes whose triangles share no vertices.
    void RecalculateNormals();
    // Call after editing the arrays so the device uploads them again.
    void MarkChanged() { ++revision; }
    void Clear();

private:
    mutable uint64_t closedRevision_ = 0;
    mutable bool closed_ = false;
    mutable uint64_t flatRevision_ = 0;
    mutable bool flat_ = false;
    mutable uint64_t fillRevision_ = 0;
    mutable MeshFill fill_ = MeshFill::Partial;
    mutable Vector3 fillNormal_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace nr
