#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Angle range of a hinge, degrees, from its rest angle.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    float bounciness = 0.0f;

    static void Reflect(StructBuilder<JointLimits>& b) {
        b.Field("min", &JointLimits::min);
        b.Field("max", &JointLimits::max);
        b.Field("bounciness", &JointLimits::bounciness);
    }
};

}  // namespace nr
