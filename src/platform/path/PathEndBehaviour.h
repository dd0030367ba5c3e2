#pragma once

namespace nr {

// What a path follower does when it reaches an end of its path.
enum class PathEndBehaviour {
    Stop,      // stays at the end and stops moving
    Loop,      // goes round again (an open path starts over from its first waypoint)
    PingPong,  // turns back along the path
};

}  // namespace nr
