#pragma once
#include <cmath>

#include "platform/math/Math.h"

namespace nr {

// Where the track's centre line is and which way it runs: position of the riding surface,
// heading (degrees, 0 along +Z, positive turns right) and grade (degrees, positive climbs).
struct TrackPose {
    Vector3 position;
    float yaw = 0;
    float pitch = 0;

    Vector3 Forward() const {
        float y = yaw * Mathf::Deg2Rad, p = pitch * Mathf::Deg2Rad;
        return {std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
    }
    Vector3 Right() const {
        float y = yaw * Mathf::Deg2Rad;
        return {std::cos(y), 0, -std::sin(y)};
    }
    Vector3 Up() const { return Vector3::Cross(Forward(), Right()); }
    // The heading alone, as a rotation: what a start point or a respawn point uses.
    Quaternion Heading() const { return Quaternion::Euler(0, yaw, 0); }
    // Heading and grade together (nose up is a negative pitch about X).
    Quaternion Rotation() const { return Quaternion::Euler(-pitch, yaw, 0); }
    // A point given in the heading's frame (x right, y up, z ahead; the grade is not applied).
    Vector3 Place(const Vector3& local) const {
        float y = yaw * Mathf::Deg2Rad;
        return position + Vector3{local.x * std::cos(y) + local.z * std::sin(y), local.y,
                                  -local.x * std::sin(y) + local.z * std::cos(y)};
    }
    // A direction given in the heading's frame.
    Vector3 Turn(const Vector3& local) const { return Place(local) - position; }
};

}  // namespace nr
