/*
 * Describes the hinge's limits, motor and spring for reflection, and reads its angle and speed
 * from the physics world.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace nr {

void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
    t.Field("useLimits", &HingeJoint::useLimits);
    t.Field("limits", &HingeJoint::limits);
    t.Field("useMotor", &HingeJoint::useMotor);
    t.Field("motor", &HingeJoint::motor);
    t.Field("useSpring", &HingeJoint::useSpring);
    t.Field("spring", &HingeJoint::spring);
}

// Zero also stands for having no physics system, as before the first enable.
float HingeJoint::angle() const { return system_ ? system_->impl().JointAngle(this) : 0.0f; }

float HingeJoint::velocity() const { return system_ ? system_->impl().JointVelocity(this) : 0.0f; }

}  // namespace nr
