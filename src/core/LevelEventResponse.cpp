/*
 * Asks an installed predicate whether this object's level is being played, and otherwise neither
 * acts nor logs.
 */
#include "core/LevelEventResponse.h"

#include "platform/object/StaticReset.h"

namespace nr {

std::function<bool(const GameObject*)> LevelEventResponse::IsLevelBeingPlayed;

void LevelEventResponse::Reflect(TypeBuilder<LevelEventResponse>& t) {
    t.Field("toInvokeOnEventRaisedForThisLevel", &LevelEventResponse::toInvokeOnEventRaisedForThisLevel);
}

void LevelEventResponse::OnEventRaised() {
    // Tested for being empty first, since calling an empty std::function throws.
    if (!IsLevelBeingPlayed || !IsLevelBeingPlayed(gameObject())) return;
    toInvokeOnEventRaisedForThisLevel.Invoke();
    GameEventListenerMB::OnEventRaised();
}

}  // namespace nr
