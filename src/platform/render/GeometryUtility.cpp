/*
 * Extracts the six planes of a view volume from a world-to-clip matrix and tests boxes and spheres
 * against them. A shape is rejected only when it lies wholly behind a single plane, so one just
 * outside a corner can still pass. The planes are normalised on extraction because the sphere test
 * compares their distances with a radius in world units.
 */
#include "platform/render/GeometryUtility.h"

#include "platform/render/Camera.h"

namespace nr {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera* camera) {
    if (!camera) return {};
    return CalculateFrustumPlanes(camera->projectionMatrix() * camera->worldToCameraMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Gribb and Hartmann, "Fast Extraction of Viewing Frustum Planes from the World-View-Projection
    // Matrix" (2001): each plane is the last row plus or minus another row.
    auto row = [&](int r) { return Vector4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto make = [](const Vector4& a, const Vector4& b, float s) {
        Vector3 n{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z};
        float d = a.w + s * b.w;
        float len = n.Magnitude();
        // Rows that cancel leave no direction, and dividing by that length would give non-finite
        // values.
        if (len < 1e-12f) return Plane(Vector3::up(), 0.0f);
        return Plane(n / len, d / len);
    };
    // Using r3 + r2 for the near plane assumes clip z runs from -w to w, as
    // Camera::projectionMatrix() produces.
    return {make(r3, r0, 1), make(r3, r0, -1), make(r3, r1, 1), make(r3, r1, -1), make(r3, r2, 1), make(r3, r2, -1)};
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    return TestPlanesAABB(planes.data(), 6, bounds);
}

bool GeometryUtility::TestPlanesAABB(const Plane* planes, int count, const Bounds& b) {
    for (int i = 0; i < count; ++i) {
        const Plane& p = planes[i];
        // Distance of the box corner furthest along the normal.
        float r = b.extents.x * std::fabs(p.normal.x) + b.extents.y * std::fabs(p.normal.y) +
                  b.extents.z * std::fabs(p.normal.z);
        // With r = 1, a centre at distance -0.5 still reaches the plane and is kept; at -1.5 the
        // box is rejected.
        if (p.GetDistanceToPoint(b.center) + r < 0) return false;
    }
    return true;
}

bool GeometryUtility::TestPlanesSphere(const std::array<Plane, 6>& planes, const Vector3& center, float radius) {
    for (const Plane& p : planes)
        if (p.GetDistanceToPoint(center) < -radius) return false;
    return true;
}

}  // namespace nr
