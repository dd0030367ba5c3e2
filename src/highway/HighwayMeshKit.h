#pragma once
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace nr {

// Gathers many low-poly pieces (boxes, cones, cylinders, rocks, flat quads) into one
// flat-shaded, vertex-coloured mesh, so a whole stretch of roadside draws in a few batches.
// Positions in metres in the mesh's frame, angles in degrees.
class HighwayMeshKit {
public:
    explicit HighwayMeshKit(std::string name);

    // A box centred on `centre`, turned by `yaw` about Y.
    void Box(const Vector3& centre, const Vector3& size, const Color& color, float yaw = 0.0f);
    // An upright cone standing on `base`.
    void Cone(const Vector3& base, float radius, float height, int segments, const Color& color);
    // An upright cylinder standing on `base`.
    void Cylinder(const Vector3& base, float radius, float height, int segments, const Color& color);
    // A lumpy rock (a coarse sphere squashed to `size`) centred on `centre`.
    void Rock(const Vector3& centre, const Vector3& size, const Color& color);
    // A flat quad facing `outward`; a, b, c, d go round it.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color,
              const Vector3& outward);
    // A triangle facing `outward`.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Color& color, const Vector3& outward);

    // A flat disc facing up, `rx` by `rz` across its half-axes, shading from `centre` at its
    // middle to `edge` at its rim (a pool of light that fades out instead of ending in a line).
    void Disc(const Vector3& middle, float rx, float rz, int segments, const Color& centre, const Color& edge);

    bool empty() const { return mesh_->vertices.empty(); }
    // The mesh with its bounds; the kit starts empty again.
    MeshPtr Finish();

private:
    void Append(const Mesh& src, const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    std::string name_;
    MeshPtr mesh_;
};

}  // namespace nr
