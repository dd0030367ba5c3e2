/*
 * Updates the world's live virtual cameras first, so that each brain then works from poses
 * computed from this frame's target positions.
 */
#include "platform/camera/CameraSystem.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/object/Time.h"

namespace nr {

void CameraSystem::PostLateUpdate() {
    for (VirtualCamera* c : VirtualCamera::AllLive(world_)) c->UpdateCamera(Time::deltaTime);
    for (CameraBrain* b : CameraBrain::AllLive(world_)) b->UpdateBrain(Time::deltaTime, Time::unscaledDeltaTime);
}

}  // namespace nr
