/*
 * Describes the joint's second axis, the freedom of its six axes, their limits and the position
 * drives for reflection; anchors and break limits are listed by Joint.
 */
#include "platform/physics/ConfigurableJoint.h"

namespace nr {

void ConfigurableJoint::Reflect(TypeBuilder<ConfigurableJoint>& t) {
    t.Field("secondaryAxis", &ConfigurableJoint::secondaryAxis);
    t.Field("xMotion", &ConfigurableJoint::xMotion);
    t.Field("yMotion", &ConfigurableJoint::yMotion);
    t.Field("zMotion", &ConfigurableJoint::zMotion);
    t.Field("angularXMotion", &ConfigurableJoint::angularXMotion);
    t.Field("angularYMotion", &ConfigurableJoint::angularYMotion);
    t.Field("angularZMotion", &ConfigurableJoint::angularZMotion);
    t.Field("linearLimit", &ConfigurableJoint::linearLimit);
    // X has separate low and high bounds, so its range can be lopsided, while Y and Z each have
    // one value for both ways.
    t.Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit);
    t.Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit);
    t.Field("angularYLimit", &ConfigurableJoint::angularYLimit);
    t.Field("angularZLimit", &ConfigurableJoint::angularZLimit);
    t.Field("targetPosition", &ConfigurableJoint::targetPosition);
    t.Field("xDrive", &ConfigurableJoint::xDrive);
    t.Field("yDrive", &ConfigurableJoint::yDrive);
    t.Field("zDrive", &ConfigurableJoint::zDrive);
}

}  // namespace nr
