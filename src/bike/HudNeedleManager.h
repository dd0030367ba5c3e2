#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Turns a needle of a 3D instrument panel on the bike to the engine speed of the last bike
// that ran (BikeControl::tempRPM), about its own roll axis.
class HudNeedleManager : public Component {
    NR_COMPONENT(HudNeedleManager, Component);

public:
    float thisAngle = -150.0f;

    void Update() override;
};

}  // namespace nr
