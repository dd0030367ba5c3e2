/*
 * Mixes two camera states by weight.
 */
#include "platform/camera/CameraState.h"

namespace nr {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float w) {
    // Weights at or beyond the ends return an input unchanged, so nothing extrapolates.
    if (w <= 0) return a;
    if (w >= 1) return b;
    CameraState s;
    s.position = Vector3::Lerp(a.position, b.position, w);
    s.rotation = Quaternion::Slerp(a.rotation, b.rotation, w);
    // From 60 to 40 degrees, w = 0.25 gives 55.
    s.lens.fieldOfView = Mathf::Lerp(a.lens.fieldOfView, b.lens.fieldOfView, w);
    s.lens.nearClipPlane = Mathf::Lerp(a.lens.nearClipPlane, b.lens.nearClipPlane, w);
    s.lens.farClipPlane = Mathf::Lerp(a.lens.farClipPlane, b.lens.farClipPlane, w);
    return s;
}

}  // namespace nr
