#pragma once
#include "platform/physics/Collider.h"

namespace nr {

// A box in the object's local space: centre and full size in metres, scaled by the transform.
class BoxCollider : public Collider {
    NR_COMPONENT(BoxCollider, Collider);

public:
    Vector3 center;
    Vector3 size{1, 1, 1};
};

}  // namespace nr
