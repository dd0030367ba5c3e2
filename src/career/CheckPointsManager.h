#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Switches its own object off when the player enters it (a one-time marker on the track).
class CheckPointsManager : public Component {
    NR_COMPONENT(CheckPointsManager, Component);

public:
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace nr
