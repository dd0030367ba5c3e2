#pragma once
#include "platform/physics/ConfigurableJointMotion.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointDrive.h"
#include "platform/physics/SoftJointLimit.h"

namespace nr {

// A joint whose six axes are each locked, limited or free. The joint frame's X is `axis`, its Y
// is secondaryAxis. The position drives pull this body's anchor towards targetPosition, given in
// the joint frame relative to where the anchor was when the joint was made.
class ConfigurableJoint : public Joint {
    NR_COMPONENT(ConfigurableJoint, Joint);

public:
    Vector3 secondaryAxis{0, 1, 0};
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit;               // m, the same either way along each limited axis
    SoftJointLimit lowAngularXLimit{-45.0f};  // degrees
    SoftJointLimit highAngularXLimit{45.0f};
    SoftJointLimit angularYLimit{45.0f};  // ± degrees
    SoftJointLimit angularZLimit{45.0f};
    Vector3 targetPosition;  // m, joint frame
    JointDrive xDrive;
    JointDrive yDrive;
    JointDrive zDrive;
};

}  // namespace nr
