#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// An ordered run of waypoints in this object's space, open or closed, straight between
// waypoints or smoothed into a curve through them (centripetal Catmull-Rom, which neither
// overshoots nor loops at sharp corners). Positions along it are measured in metres of length
// travelled from the first waypoint, so a follower at constant speed moves evenly. Queries are
// in world space and follow the object when it moves.
class WaypointPath : public Component {
    NR_COMPONENT(WaypointPath, Component);

public:
    std::vector<Vector3> waypoints;
    bool closed = false;  // the last waypoint runs back to the first
    bool smooth = false;
    int samplesPerSegment = 32;  // length table resolution of a smoothed segment

    // Total length in metres (closed paths include the way back to the first waypoint).
    float Length() const;
    // A distance brought onto the path: wrapped for a closed path, clamped for an open one.
    float ClampDistance(float distance) const;
    Vector3 PointAtDistance(float distance) const;
    // Unit direction of travel towards larger distances; on a corner, the way out of it.
    Vector3 TangentAtDistance(float distance) const;
    // A fraction 0..1 of the length.
    Vector3 PointAtFraction(float fraction) const { return PointAtDistance(fraction * Length()); }
    // Where waypoint i lies along the path, in metres.
    float WaypointDistance(int index) const;
    int WaypointCount() const { return static_cast<int>(waypoints.size()); }

private:
    struct Table {
        std::vector<Vector3> points;  // waypoints in world space
        std::vector<float> dist;      // cumulative length at each sample
        std::vector<float> param;     // segment index + fraction at each sample
        std::vector<float> waypointDist;
        uint64_t transformVersion = 0;
        std::vector<Vector3> source;
        bool closed = false, smooth = false;
        int samples = 0;
        bool valid = false;
    };
    const Table& Built() const;
    Vector3 Evaluate(const Table& t, float param) const;
    float ParamAtDistance(const Table& t, float distance) const;
    mutable Table table_;
};

}  // namespace nr
