/*
 * Copies the target's position onto this object in late frames and physics steps alike; with no
 * target, nothing moves.
 */
#include "platform/object/FollowTarget.h"

#include "platform/object/GameObject.h"

namespace nr {

void FollowTarget::Reflect(TypeBuilder<FollowTarget>& t) { t.Field("target", &FollowTarget::target); }

void FollowTarget::Follow() {
    if (Transform* to = target) transform()->SetPosition(to->position());
}

void FollowTarget::LateUpdate() { Follow(); }
void FollowTarget::FixedUpdate() { Follow(); }

}  // namespace nr
