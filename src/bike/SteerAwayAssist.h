#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// A helper that may take the endless bike's steering for a moment (the highway's road-edge
// assist): while SteerAwayNow is set it owns `steerAmount` and the player's steering is ignored.
class SteerAwayAssist : public Component {
    NR_COMPONENT(SteerAwayAssist, Component);

public:
    bool SteerAwayNow = false;
};

}  // namespace nr
