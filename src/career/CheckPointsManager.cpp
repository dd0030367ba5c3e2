/*
 * Reacts to a trigger contact by the collider's tag alone; nothing here switches the object on
 * again.
 */
#include "career/CheckPointsManager.h"

#include "platform/physics/Collider.h"

namespace nr {

void CheckPointsManager::Reflect(TypeBuilder<CheckPointsManager>& /*t*/) {}

void CheckPointsManager::OnTriggerEnter(Collider* other) {
    if (other && other->CompareTag("Player")) gameObject()->SetActive(false);
}

}  // namespace nr
