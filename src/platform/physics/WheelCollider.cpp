/*
 * Exposes the wheel's settings by name and turns the contact, compression and spin kept in its
 * private fields into a ground hit and a visual pose. Neither query runs a cast or changes the
 * wheel.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/object/GameObject.h"

namespace nr {

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
    t.Field("center", &WheelCollider::center);
    t.Field("radius", &WheelCollider::radius);
    t.Field("mass", &WheelCollider::mass);
    t.Field("wheelDampingRate", &WheelCollider::wheelDampingRate);
    t.Field("suspensionDistance", &WheelCollider::suspensionDistance);
    t.Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance);
    t.Field("suspensionSpring", &WheelCollider::suspensionSpring);
    t.Field("forwardFriction", &WheelCollider::forwardFriction);
    t.Field("sidewaysFriction", &WheelCollider::sidewaysFriction);
    t.Field("motorTorque", &WheelCollider::motorTorque);
    t.Field("brakeTorque", &WheelCollider::brakeTorque);
    t.Field("steerAngle", &WheelCollider::steerAngle);
}

WheelCollider::WheelCollider() = default;

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_ || !isActiveAndEnabled()) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& pos, Quaternion& rot) const {
    Transform* t = transform();
    // Negative travel counts as zero. With 0.3 m of travel and 0.1 m of compression, the wheel
    // hangs 0.2 m below its centre point.
    float extension = (suspensionDistance > 0 ? suspensionDistance : 0.0f) - compression_;
    pos = t->TransformPoint(center) - t->up() * extension;
    // Read right to left: spin about the axle, then steer, then the object's rotation, so the axle
    // turns with the steering.
    rot = t->rotation() * Quaternion::Euler(0, steerAngle, 0) * Quaternion::Euler(spinAngle_, 0, 0);
}

}  // namespace nr
