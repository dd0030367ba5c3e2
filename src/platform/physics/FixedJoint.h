#pragma once
#include "platform/physics/Joint.h"

namespace nr {

// Holds the two bodies at their relative pose of the moment the joint was made.
class FixedJoint : public Joint {
    NR_COMPONENT(FixedJoint, Joint);
};

}  // namespace nr
