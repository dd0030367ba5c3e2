#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Shows the speed of the last bike that ran (BikeControl::tempSPEED) on the text of its own
// object, for bikes with a 3D instrument panel.
class HudSpeedManager : public Component {
    NR_COMPONENT(HudSpeedManager, Component);

public:
    void Update() override;
};

}  // namespace nr
