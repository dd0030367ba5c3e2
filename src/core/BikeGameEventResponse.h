#pragma once
#include "core/GameEventListenerMB.h"

namespace nr {

// A listener on the bike whose scene-bound HandleFreezeAction() stops the bike pitching.
class BikeGameEventResponse : public GameEventListenerMB {
    NR_COMPONENT(BikeGameEventResponse, GameEventListenerMB);

public:
    // Freezes rotation about the X axis on the rigid body of this object (other freezes stay).
    void HandleFreezeAction();
};

}  // namespace nr
