#pragma once
#include "platform/camera/CameraBlendStyle.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// A blend between two virtual cameras: its curve and its length in seconds.
struct CameraBlend {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 1.0f;  // seconds; 0 or less is a cut

    static void Reflect(StructBuilder<CameraBlend>& b) {
        b.Field("style", &CameraBlend::style);
        b.Field("time", &CameraBlend::time);
    }

    bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0); }
    // Weight of the incoming camera after `elapsed` seconds: 0 at the start, exactly 1 from `time` on.
    float Weight(float elapsed) const;
};

}  // namespace nr
