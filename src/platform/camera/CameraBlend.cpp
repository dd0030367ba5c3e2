/*
 * Turns elapsed blend time into the incoming camera's weight.
 */
#include "platform/camera/CameraBlend.h"

#include "platform/math/Mathf.h"

namespace nr {

float CameraBlend::Weight(float elapsed) const {
    // Cuts leave here, so the division below never sees a time of zero or less.
    if (IsCut()) return 1.0f;
    float t = Mathf::Clamp01(elapsed / time);
    switch (style) {
        case CameraBlendStyle::Linear:
            return t;
        case CameraBlendStyle::EaseIn:
            return t * t;
        case CameraBlendStyle::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case CameraBlendStyle::EaseInOut:
            // At t = 0.25 this gives 0.0625 * 2.5, about 0.156.
            return t * t * (3.0f - 2.0f * t);
        case CameraBlendStyle::Cut:
            break;
    }
    return 1.0f;
}

}  // namespace nr
