/*
 * Ties a collider's life to its world's physics system: enabling adds it and makes it live,
 * disabling only ends the live state, and destroying removes it.
 */
#include "platform/physics/Collider.h"

#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace nr {

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("material", &Collider::material);
}

Collider::Collider() = default;

Collider::~Collider() {
    if (system_) system_->impl().RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A built record already knows the body; otherwise the nearest active one at or above this
    // object is looked up.
    if (record_ && record_->built) return record_->body ? record_->body->rb : nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    if (!system_) system_ = PhysicsSystem::For(gameObject()->world());
    if (!system_) return;
    system_->impl().AddCollider(this);
    system_->impl().SetColliderLive(this, true);
}

void Collider::OnDisable() {
    if (system_) system_->impl().SetColliderLive(this, false);
}

void Collider::OnDestroy() {
    if (system_) system_->impl().RemoveCollider(this);
    // Cleared so that the destructor does not remove the collider a second time.
    system_ = nullptr;
}

}  // namespace nr
