#pragma once
#include <array>

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Plane.h"

namespace nr {

class Camera;

// View-volume tests: frustum planes and box-against-planes checks.
class GeometryUtility {
public:
    // Left, right, bottom, top, near, far; normals point into the view volume.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera* camera);
    // From a world-to-clip matrix (projection * view), GPU clip conventions.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToClip);
    // True when the box is inside or crosses every plane (it may be visible).
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
    static bool TestPlanesAABB(const Plane* planes, int count, const Bounds& bounds);
    // True when the sphere is inside or crosses every plane.
    static bool TestPlanesSphere(const std::array<Plane, 6>& planes, const Vector3& center, float radius);
};

}  // namespace nr
