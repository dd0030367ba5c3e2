/*
 * Derives the body, transform and object of a hit from its collider when asked, giving null for a
 * hit that has no collider.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace nr {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
    if (Rigidbody* rb = rigidbody()) return rb->transform();
    return collider ? collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

}  // namespace nr
