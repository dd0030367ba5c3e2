#pragma once
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/SceneAction.h"

namespace nr {

// Scene-bound calls made when a follower passes one waypoint of its path.
struct PathWaypointEvent {
    int waypoint = 0;
    SceneEvent onReached;

    static void Reflect(StructBuilder<PathWaypointEvent>& b) {
        b.Field("waypoint", &PathWaypointEvent::waypoint);
        b.Field("onReached", &PathWaypointEvent::onReached);
    }
};

}  // namespace nr
