/*
 * Adds the camera component types to the one registry that TypeRegistry::Get hands out.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"

namespace nr {

void RegisterCameraTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    r.Add<VirtualCamera>();
    r.Add<CameraNoise>();
    r.Add<CameraBrain>();
}

}  // namespace nr
