/*
 * Lets a scene action add the X rotation freeze by name; the flag is ORed in and nothing here
 * clears it.
 */
#include "core/BikeGameEventResponse.h"

#include "platform/physics/Rigidbody.h"

namespace nr {

void BikeGameEventResponse::Reflect(TypeBuilder<BikeGameEventResponse>& t) {
    t.Method("HandleFreezeAction", &BikeGameEventResponse::HandleFreezeAction);
}

void BikeGameEventResponse::HandleFreezeAction() {
    if (auto* rb = GetComponent<Rigidbody>()) rb->constraints |= RigidbodyConstraints::FreezeRotationX;
}

}  // namespace nr
