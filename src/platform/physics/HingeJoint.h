#pragma once
#include "platform/physics/Joint.h"
#include "platform/physics/JointLimits.h"
#include "platform/physics/JointMotor.h"
#include "platform/physics/JointSpring.h"

namespace nr {

// Lets the bodies turn about `axis` only, optionally within limits, driven by a motor or pulled
// to a rest angle by a spring. Angles in degrees.
class HingeJoint : public Joint {
    NR_COMPONENT(HingeJoint, Joint);

public:
    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;
    bool useSpring = false;
    JointSpring spring;

    // Current hinge angle from the pose at creation, degrees.
    float angle() const;
    // Hinge turning speed, degrees per second.
    float velocity() const;
};

}  // namespace nr
