/*
 * Adds the two path components to the type registry, so scene data can use them.
 */
#include "platform/path/PathTypes.h"

#include "platform/path/PathFollower.h"
#include "platform/path/WaypointPath.h"

namespace nr {

void RegisterPathTypes() {
    TypeRegistry& r = TypeRegistry::Get();
    r.Add<WaypointPath>();
    r.Add<PathFollower>();
}

}  // namespace nr
