#pragma once
#include "platform/physics/Collider.h"

namespace nr {

// A sphere in the object's local space; the largest scale axis scales its radius (m).
class SphereCollider : public Collider {
    NR_COMPONENT(SphereCollider, Collider);

public:
    Vector3 center;
    float radius = 0.5f;
};

}  // namespace nr
