#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Surface of a collider. Two touching colliders use the average of their friction and of their
// bounciness (0 = no bounce, 1 = elastic).
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;

    static void Reflect(StructBuilder<PhysicMaterial>& b) {
        b.Field("dynamicFriction", &PhysicMaterial::dynamicFriction);
        b.Field("staticFriction", &PhysicMaterial::staticFriction);
        b.Field("bounciness", &PhysicMaterial::bounciness);
    }
};

}  // namespace nr
