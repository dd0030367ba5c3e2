#pragma once
#include "platform/physics/Collider.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

namespace nr {

// A wheel contact on a rigid body (on its object or a child): a suspension cast down the
// object's -up from `center` (the wheel centre at full compression) through suspensionDistance
// plus radius, a spring/damper carrying the body, and a tyre whose grip follows the friction
// curves. The rolling direction is the object's forward turned by steerAngle about its up.
class WheelCollider : public Collider {
    NR_COMPONENT(WheelCollider, Collider);

public:
    WheelCollider();

    Vector3 center;
    float radius = 0.5f;                 // m
    float mass = 20.0f;                  // kg, sets the spin inertia (solid disc)
    float wheelDampingRate = 0.25f;      // N·m per rad/s opposing the spin
    float suspensionDistance = 0.3f;     // suspension travel, m
    float forceAppPointDistance = 0.0f;  // tyre forces act this far above the resting wheel's base, m
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;  // N·m, positive drives forward
    float brakeTorque = 0.0f;  // N·m, never negative
    float steerAngle = 0.0f;   // degrees about the object's up, positive to the right

    // Spin speed in revolutions per minute, positive rolling forward.
    float rpm() const { return spin_ * 60.0f / (2.0f * Mathf::PI); }
    bool isGrounded() const { return grounded_; }
    // The share of the body's mass this wheel carries (kg).
    float sprungMass() const { return sprungMass_; }
    // Fills `hit` with the last step's ground contact; false (hit untouched) when airborne.
    bool GetGroundHit(WheelHit& hit) const;
    // World pose of the wheel for its visual: centre on the suspension, steered and spun.
    void GetWorldPose(Vector3& pos, Quaternion& rot) const;

protected:
    bool HasShape() const override { return false; }

private:
    friend class PhysicsWorld;
    float spin_ = 0.0f;         // rad/s
    float spinAngle_ = 0.0f;    // degrees, for the visual pose
    float compression_ = 0.0f;  // m, 0 = fully extended
    float sprungMass_ = 0.0f;
    bool grounded_ = false;
    WheelHit hit_;
};

}  // namespace nr
