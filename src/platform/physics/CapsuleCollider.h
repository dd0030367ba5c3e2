#pragma once
#include "platform/physics/Collider.h"

namespace nr {

// A capsule along a local axis (direction 0 = X, 1 = Y, 2 = Z); height is end to end including
// the caps (m), never less than twice the radius.
class CapsuleCollider : public Collider {
    NR_COMPONENT(CapsuleCollider, Collider);

public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace nr
