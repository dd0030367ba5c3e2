#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// What a virtual camera asks of the real camera's lens while it is shown.
struct CameraLens {
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;  // metres
    float farClipPlane = 1000;   // metres

    static void Reflect(StructBuilder<CameraLens>& b) {
        b.Field("fieldOfView", &CameraLens::fieldOfView);
        b.Field("nearClipPlane", &CameraLens::nearClipPlane);
        b.Field("farClipPlane", &CameraLens::farClipPlane);
    }
};

}  // namespace nr
