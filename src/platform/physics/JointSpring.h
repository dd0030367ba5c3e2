#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// A spring and damper: for a wheel's suspension spring in N/m and damper in N·s/m, with the rest
// point as a fraction of the travel (1 = fully extended, 0 = fully compressed); for a hinge in
// N·m/rad and N·m·s/rad, with the rest angle in degrees.
struct JointSpring {
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;

    static void Reflect(StructBuilder<JointSpring>& b) {
        b.Field("spring", &JointSpring::spring);
        b.Field("damper", &JointSpring::damper);
        b.Field("targetPosition", &JointSpring::targetPosition);
    }
};

}  // namespace nr
