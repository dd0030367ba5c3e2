/*
 * Describes a joint that adds no settings to Joint's own.
 */
#include "platform/physics/FixedJoint.h"

namespace nr {

void FixedJoint::Reflect(TypeBuilder<FixedJoint>&) {}

}  // namespace nr
