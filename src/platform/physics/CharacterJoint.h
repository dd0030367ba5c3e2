#pragma once
#include "platform/physics/Joint.h"
#include "platform/physics/SoftJointLimit.h"

namespace nr {

// A ball joint for ragdoll limbs: twists about `axis` between the twist limits and swings in a
// cone whose half-angles are swing1Limit (about swingAxis) and swing2Limit (about the third
// axis). Degrees.
class CharacterJoint : public Joint {
    NR_COMPONENT(CharacterJoint, Joint);

public:
    Vector3 swingAxis{0, 1, 0};
    SoftJointLimit lowTwistLimit{-20.0f};
    SoftJointLimit highTwistLimit{70.0f};
    SoftJointLimit swing1Limit{40.0f};
    SoftJointLimit swing2Limit{40.0f};
};

}  // namespace nr
