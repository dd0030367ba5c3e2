/*
 * Describes the capsule's centre, radius, height and axis for reflection; trigger flag and
 * material are listed by Collider.
 */
#include "platform/physics/CapsuleCollider.h"

namespace nr {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field("center", &CapsuleCollider::center);
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

}  // namespace nr
