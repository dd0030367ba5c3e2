#pragma once

namespace nr {

// Registers the virtual cameras, their noise channel and the camera brain for scene data.
void RegisterCameraTypes();

}  // namespace nr
