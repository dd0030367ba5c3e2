/*
 * Turns follow and look-at targets into a camera pose at each update. Enabling a camera puts it in
 * a shared active list and stamps it from a shared counter; AllLive filters that list by world,
 * and UpdateCamera moves the camera's transform towards its targets and stores the state that
 * State() returns. The transform carries the steady pose from one update to the next, while noise
 * goes only into the stored state, so the wobble does not feed back into the damping.
 */
#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/camera/CameraNoise.h"
#include "platform/object/GameObject.h"

namespace nr {

namespace {

uint64_t gLiveCounter = 0;

// Fraction of a gap closed in dt seconds by a damping of `seconds` (frame-rate independent).
float DampFraction(float seconds, float dt) {
    // The negated test also catches NaN: a zero, negative or NaN damping closes the whole gap at
    // once, even when dt is 0.
    if (!(seconds > 0)) return 1.0f;
    if (!(dt > 0)) return 0.0f;
    // With 0.2 s damping, a step of 0.1 s leaves e^-0.5, about 0.61, of the gap; two such steps
    // leave about 0.37, the same as one step of 0.2 s.
    return 1.0f - std::exp(-dt / seconds);
}

}  // namespace

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
    EnumNames<CameraBindingMode>::Set({{"World", 0}, {"TargetHeading", 1}, {"TargetLocal", 2}});
    t.Field("priority", &VirtualCamera::priority);
    t.Field("follow", &VirtualCamera::follow);
    t.Field("lookAt", &VirtualCamera::lookAt);
    t.Field("bindingMode", &VirtualCamera::bindingMode);
    t.Field("followOffset", &VirtualCamera::followOffset);
    t.Field("followDamping", &VirtualCamera::followDamping);
    t.Field("lookAtOffset", &VirtualCamera::lookAtOffset);
    t.Field("lookAtDamping", &VirtualCamera::lookAtDamping);
    t.Field("lens", &VirtualCamera::lens);
    t.Method("SetLive", &VirtualCamera::SetLive);
    t.Method("SetPriority", &VirtualCamera::SetPriority);
    t.Method("Prioritize", &VirtualCamera::Prioritize);
    t.Method("SnapToTargets", &VirtualCamera::SnapToTargets);
}

ActiveList<VirtualCamera>& VirtualCamera::Active() {
    static ActiveList<VirtualCamera> list;
    return list;
}

VirtualCamera::VirtualCamera() = default;

VirtualCamera::~VirtualCamera() {
    Active().Remove(activeSlot_, [](VirtualCamera* c) -> int& { return c->activeSlot_; });
}

void VirtualCamera::OnEnable() {
    liveOrder_ = ++gLiveCounter;
    // A camera enabled again starts on its targets instead of gliding in from the pose it had when
    // it was disabled.
    snap_ = true;
    Active().Add(this, activeSlot_);
}

void VirtualCamera::OnDisable() {
    Active().Remove(activeSlot_, [](VirtualCamera* c) -> int& { return c->activeSlot_; });
}

std::vector<VirtualCamera*> VirtualCamera::AllLive(const World* world) {
    std::vector<VirtualCamera*> out;
    for (VirtualCamera* c : Active().items())
        if (c->gameObject() && c->gameObject()->world() == world) out.push_back(c);
    return out;
}

void VirtualCamera::SetLive(bool live) { SetEnabled(live); }

void VirtualCamera::SetPriority(int value) { priority = value; }

void VirtualCamera::Prioritize() { liveOrder_ = ++gLiveCounter; }

void VirtualCamera::SnapToTargets() { snap_ = true; }

void VirtualCamera::SetTargets(Transform* followTarget, Transform* lookAtTarget) {
    follow = followTarget;
    lookAt = lookAtTarget;
}

Quaternion VirtualCamera::BindingFrame(const Transform* target) const {
    switch (bindingMode) {
        case CameraBindingMode::World:
            return Quaternion::identity();
        case CameraBindingMode::TargetLocal:
            return target->rotation();
        case CameraBindingMode::TargetHeading: {
            Vector3 f = target->forward();
            // Pointing straight up or down the heading is its up axis's (a bike mid-flip).
            if (f.x * f.x + f.z * f.z < 1e-6f) f = f.y > 0 ? -target->up() : target->up();
            // Only the yaw is kept. x goes first into atan2 because yaw 0 faces +z: a forward of
            // (1, 0, 0) gives 90 degrees.
            return Quaternion::Euler(0, std::atan2(f.x, f.z) * Mathf::Rad2Deg, 0);
        }
    }
    return Quaternion::identity();
}

void VirtualCamera::UpdateCamera(float dt) {
    Transform* self = transform();
    if (!self) return;
    Vector3 pos = self->position();
    Quaternion rot = self->rotation();
    bool snap = snap_;
    // Cleared before the targets are looked at, so a snap asked for while no target is set is used
    // up by this update.
    snap_ = false;

    if (Transform* target = follow.get()) {
        Quaternion frame = BindingFrame(target);
        Vector3 desired = target->position() + frame * followOffset;
        if (snap) {
            pos = desired;
        } else {
            // The gap is turned into the binding frame so that each damping value acts along that
            // frame's own axis; the step is turned back to world axes before it is added.
            Vector3 gap = Quaternion::Inverse(frame) * (desired - pos);
            Vector3 step(gap.x * DampFraction(followDamping.x, dt), gap.y * DampFraction(followDamping.y, dt),
                         gap.z * DampFraction(followDamping.z, dt));
            pos = pos + frame * step;
        }
    }
    if (Transform* target = lookAt.get()) {
        // Measured from the position just computed, so the aim fits where the camera will stand,
        // not where it stood.
        Vector3 dir = target->position() + lookAtOffset - pos;
        // Within 0.1 mm of the aim point there is no usable direction, so the old rotation stays.
        if (dir.SqrMagnitude() > 1e-8f) {
            Quaternion aim = Quaternion::LookRotation(dir, Vector3::up());
            rot = snap ? aim : Quaternion::Slerp(rot, aim, DampFraction(lookAtDamping, dt));
        }
    }
    if (follow || lookAt) self->SetPositionAndRotation(pos, rot);

    state_.position = pos;
    state_.rotation = rot;
    state_.lens = lens;
    if (auto* noise = GetComponent<CameraNoise>(); noise && noise->enabled) {
        noise->Advance(dt);
        // The offset is turned by the steady rotation, so it moves along the camera's own axes
        // rather than the world's.
        state_.position = pos + rot * noise->PositionOffset();
        state_.rotation = rot * Quaternion::Euler(noise->RotationOffset());
    }
}

}  // namespace nr
