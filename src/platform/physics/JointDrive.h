#pragma once
#include "platform/object/TypeRegistry.h"

#include "platform/math/Mathf.h"

namespace nr {

// A position drive of a configurable joint along one axis: spring N/m, damper N·s/m, force cap N.
struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = Mathf::Infinity;

    static void Reflect(StructBuilder<JointDrive>& b) {
        b.Field("positionSpring", &JointDrive::positionSpring);
        b.Field("positionDamper", &JointDrive::positionDamper);
        b.Field("maximumForce", &JointDrive::maximumForce);
    }
};

}  // namespace nr
