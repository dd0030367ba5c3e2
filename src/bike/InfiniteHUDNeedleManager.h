#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Turns a needle of a 3D instrument panel on the endless bike to the engine speed of the last
// endless bike that ran (BikeControlInfiniteMode::tempRPM), about its own roll axis.
class InfiniteHUDNeedleManager : public Component {
    NR_COMPONENT(InfiniteHUDNeedleManager, Component);

public:
    float thisAngle = -150.0f;

    void Update() override;
};

}  // namespace nr
