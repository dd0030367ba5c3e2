#pragma once
#include "platform/math/Vector3.h"

namespace nr {

class Collider;

// One point of a contact: world position, the normal pointing from the other collider towards
// this one, and the separation in metres (negative while penetrating).
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace nr
