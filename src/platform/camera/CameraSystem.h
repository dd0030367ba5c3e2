#pragma once
#include "platform/object/WorldSystem.h"

namespace nr {

// Moves the virtual cameras and then lets each camera brain place its real camera, once per
// frame after every after-update call (so cameras see where everything ended up) and before the
// audio listener and the renderer read the camera.
class CameraSystem : public WorldSystem {
public:
    explicit CameraSystem(World* world) : world_(world) {}
    void PostLateUpdate() override;

private:
    World* world_;
};

}  // namespace nr
