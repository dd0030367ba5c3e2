/*
 * Lifts a rigid body's constraints on the first collision with an object tagged Player;
 * ConstraintsRemoved makes later hits do nothing, and a saved true means the prop counts as
 * already freed.
 */
#include "career/StuntsJointTrigger.h"

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace nr {

void StuntsJointTrigger::Reflect(TypeBuilder<StuntsJointTrigger>& t) {
    t.Field("ConstraintsRemoved", &StuntsJointTrigger::ConstraintsRemoved);
}

void StuntsJointTrigger::OnCollisionEnter(const Collision& c) {
    if (ConstraintsRemoved || !c.gameObject || !c.gameObject->CompareTag("Player")) return;
    ConstraintsRemoved = true;
    if (auto* body = GetComponent<Rigidbody>()) body->constraints = RigidbodyConstraints::None;
}

}  // namespace nr
