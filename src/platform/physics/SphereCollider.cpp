/*
 * Registers the sphere's centre and radius as reflected fields, by name.
 */
#include "platform/physics/SphereCollider.h"

namespace nr {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
}

}  // namespace nr
