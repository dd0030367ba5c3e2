#pragma once
#include "platform/camera/CameraLens.h"
#include "platform/math/Math.h"

namespace nr {

// A camera pose and lens: what a virtual camera wants shown, and what the brain shows.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    CameraLens lens;

    // The state a fraction `w` (0..1) of the way from a to b: position and lens linearly,
    // rotation along the shortest arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float w);
};

}  // namespace nr
