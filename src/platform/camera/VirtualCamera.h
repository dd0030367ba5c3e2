#pragma once
#include <cstdint>

#include "platform/camera/CameraBindingMode.h"
#include "platform/camera/CameraLens.h"
#include "platform/camera/CameraState.h"
#include "platform/object/Transform.h"
#include "platform/object/TypeRegistry.h"
#include "platform/render/ActiveList.h"

namespace nr {

class World;

// One framing the real camera can show. It is live while it is enabled and its object is
// active; the camera brain shows the live one of highest priority (the latest to go live wins a
// tie) and blends to it. A follow target drives the position (target + offset, damped), a
// look-at target drives the rotation (aim at target + offset, damped); without a target that
// half of the pose comes from the object's own transform, which the camera keeps up to date, so
// clearing a target leaves the view where it is. A CameraNoise on the same object adds a wobble.
class VirtualCamera : public Component {
    NR_COMPONENT(VirtualCamera, Component);

public:
    VirtualCamera();
    ~VirtualCamera() override;

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    CameraBindingMode bindingMode = CameraBindingMode::TargetHeading;
    Vector3 followOffset{0, 2, -6};  // metres, in the binding frame
    // Seconds to close about two thirds of a gap, per axis of the binding frame; 0 is rigid.
    Vector3 followDamping{0.2f, 0.2f, 0.2f};
    Vector3 lookAtOffset{0, 0, 0};  // metres, world axes, added to the look-at target's position
    float lookAtDamping = 0.1f;     // seconds, as followDamping
    CameraLens lens;

    // Live: enabled with its object active.
    bool IsLive() const { return isActiveAndEnabled(); }
    void SetLive(bool live);
    void SetPriority(int value);
    // Puts this camera ahead of every other of the same priority.
    void Prioritize();
    // The next update places the camera on its targets without damping (after a teleport).
    void SnapToTargets();
    // Sets both targets (null clears them).
    void SetTargets(Transform* followTarget, Transform* lookAtTarget);

    // What this camera wants shown, noise included, as of its last update.
    const CameraState& State() const { return state_; }
    // When it went live or was prioritised; larger is later.
    uint64_t liveOrder() const { return liveOrder_; }

    // Moves the camera after everything else moved this frame (the camera system calls it).
    void UpdateCamera(float dt);

    // The live virtual cameras of a world.
    static std::vector<VirtualCamera*> AllLive(const World* world);

    void OnEnable() override;
    void OnDisable() override;

private:
    static ActiveList<VirtualCamera>& Active();
    Quaternion BindingFrame(const Transform* target) const;
    int activeSlot_ = -1;
    uint64_t liveOrder_ = 0;
    bool snap_ = true;
    CameraState state_;
};

}  // namespace nr
