/*
 * Gives the four hand and foot goals their data names, then adds both animation components to the
 * shared type registry.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

void RegisterAnimTypes() {
    EnumNames<AvatarIKGoal>::Set({{"LeftFoot", 0}, {"RightFoot", 1}, {"LeftHand", 2}, {"RightHand", 3}});
    TypeRegistry& r = TypeRegistry::Get();
    r.Add<Animator>();
    r.Add<Animation>();
}

}  // namespace nr
