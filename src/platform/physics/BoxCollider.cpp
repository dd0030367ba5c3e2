/*
 * Describes the box's centre and size by name for reflection.
 */
#include "platform/physics/BoxCollider.h"

namespace nr {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
}

}  // namespace nr
