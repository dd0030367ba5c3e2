#pragma once
#include "platform/math/Vector3.h"

namespace nr {

// A half-line from origin along a unit direction (camera picking, physics queries).
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace nr
