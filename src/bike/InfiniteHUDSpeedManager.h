#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Shows the speed of the last endless bike that ran (BikeControlInfiniteMode::tempSPEED) on the
// text of its object, truncated to whole units.
class InfiniteHUDSpeedManager : public Component {
    NR_COMPONENT(InfiniteHUDSpeedManager, Component);

public:
    void Update() override;
};

}  // namespace nr
