/*
 * Describes the ragdoll joint's swing axis and its four angle limits for reflection; the twist
 * axis is listed by Joint.
 */
#include "platform/physics/CharacterJoint.h"

namespace nr {

void CharacterJoint::Reflect(TypeBuilder<CharacterJoint>& t) {
    t.Field("swingAxis", &CharacterJoint::swingAxis);
    t.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
    t.Field("highTwistLimit", &CharacterJoint::highTwistLimit);
    t.Field("swing1Limit", &CharacterJoint::swing1Limit);
    t.Field("swing2Limit", &CharacterJoint::swing2Limit);
}

}  // namespace nr
