#pragma once
#include "bike/BikeGUI.h"

namespace nr {

// The endless bike's screen HUD: the career readouts (speed by colour, gear, needle, shift bar)
// for the BikeControlInfiniteMode on its own object (it sits on the bike).
class BikeGUIInfiniteMode : public BikeGUI {
    NR_COMPONENT(BikeGUIInfiniteMode, BikeGUI);

public:
    void Start() override;
};

}  // namespace nr
