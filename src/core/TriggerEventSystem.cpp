/*
 * Filters trigger callbacks by tag: both handlers drop a collider that fails IsPlayer, then invoke
 * the event for their direction.
 */
#include "core/TriggerEventSystem.h"

#include "platform/physics/Collider.h"

namespace nr {

void TriggerEventSystem::Reflect(TypeBuilder<TriggerEventSystem>& t) {
    t.Field("TriggerEnterEvent", &TriggerEventSystem::TriggerEnterEvent);
    t.Field("TriggerExitEvent", &TriggerEventSystem::TriggerExitEvent);
    t.Field("PlayerTag", &TriggerEventSystem::PlayerTag);
    t.Field("PlayerEntered", &TriggerEventSystem::PlayerEntered);
}

// A null collider counts as not the player, so the handlers need no check of their own.
bool TriggerEventSystem::IsPlayer(Collider* other) const { return other && other->CompareTag(PlayerTag); }

void TriggerEventSystem::OnTriggerEnter(Collider* other) {
    if (!IsPlayer(other)) return;
    // Set before the event, so its actions already see it as true.
    PlayerEntered = true;
    TriggerEnterEvent.Invoke();
}

void TriggerEventSystem::OnTriggerExit(Collider* other) {
    if (!IsPlayer(other)) return;
    TriggerExitEvent.Invoke();
}

}  // namespace nr
