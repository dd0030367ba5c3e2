#pragma once
#include "platform/math/Vector3.h"

namespace nr {

// A plane with unit normal n and distance d: the points p with dot(n, p) + d = 0. Points on the
// normal's side have positive signed distance.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;
    Plane() = default;
    Plane(const Vector3& n, float d) : normal(n), distance(d) {}
    Plane(const Vector3& n, const Vector3& point) : normal(n.Normalized()), distance(-Vector3::Dot(normal, point)) {}
    float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
};

}  // namespace nr
