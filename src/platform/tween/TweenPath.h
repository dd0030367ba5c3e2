#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/tween/TweenComponent.h"

namespace nr {

// How a path runs through its waypoints: straight lines, or a smooth Catmull-Rom curve.
enum class TweenPathType { Linear, CatmullRom };

// A move along waypoints written in scene data (props, flying cameras, cinematic objects). The
// path starts where the object is when the tween starts; waypoints are offsets from there
// (relative) or places (absolute), in world or parent space. Speed along the path is even: the
// curve's progress is its length travelled. Timing, curve, loops and the scene-bound
// operations come from TweenComponent.
class TweenPath : public TweenComponent {
    NR_COMPONENT(TweenPath, TweenComponent);

public:
    std::vector<Vector3> waypoints;
    bool relative = true;
    bool local = false;
    TweenPathType pathType = TweenPathType::Linear;
    // Returns to the start after the last waypoint.
    bool closePath = false;
    // Turns the object's forward (+Z) along the direction of travel.
    bool orientToPath = false;

    // The point at a fraction 0..1 of the path's length, from the nodes given (start first).
    static Vector3 PointAlong(const std::vector<Vector3>& nodes, TweenPathType type, float fraction);

protected:
    TweenPtr Make() override;
};

}  // namespace nr
