#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// A hinge motor: target speed in degrees per second and the largest torque it may use (N·m).
struct JointMotor {
    float targetVelocity = 0.0f;
    float force = 0.0f;
    bool freeSpin = false;

    static void Reflect(StructBuilder<JointMotor>& b) {
        b.Field("targetVelocity", &JointMotor::targetVelocity);
        b.Field("force", &JointMotor::force);
        b.Field("freeSpin", &JointMotor::freeSpin);
    }
};

}  // namespace nr
