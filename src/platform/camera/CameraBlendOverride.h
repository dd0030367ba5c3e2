#pragma once
#include <string>

#include "platform/camera/CameraBlend.h"

namespace nr {

// A blend used between two named virtual cameras instead of the brain's default. Names are the
// virtual cameras' object names; "*" matches any camera.
struct CameraBlendOverride {
    std::string from = "*";
    std::string to = "*";
    CameraBlend blend;

    static void Reflect(StructBuilder<CameraBlendOverride>& b) {
        b.Field("from", &CameraBlendOverride::from);
        b.Field("to", &CameraBlendOverride::to);
        b.Field("blend", &CameraBlendOverride::blend);
    }
};

}  // namespace nr
