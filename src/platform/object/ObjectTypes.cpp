/*
 * Adds Transform and FollowTarget to the type registry, where ObjectLoader finds component types
 * by name.
 */
#include "platform/object/ObjectTypes.h"

#include "platform/object/FollowTarget.h"
#include "platform/object/Transform.h"
#include "platform/object/TypeRegistry.h"

namespace nr {
void RegisterObjectTypes() {
    TypeRegistry::Get().Add<Transform>();
    TypeRegistry::Get().Add<FollowTarget>();
}
}  // namespace nr
