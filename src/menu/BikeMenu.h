#pragma once

#include "platform/object/TypeRegistry.h"

namespace nr {

class VehicleSelection;

// One bike's display model in the garage: its five part slots (each with an empty and a filled
// look) and whether the bike can be ridden.
class BikeMenu : public Component {
    NR_COMPONENT(BikeMenu, Component);

public:
    int IndexNum = 0;
    Ref<GameObject> part1_Empty, part2_Empty, part3_Empty, part4_Empty, part5_Empty;
    Ref<GameObject> part1_Full, part2_Full, part3_Full, part4_Full, part5_Full;
    bool isUnlocked = false;
    float percentComplete = 0.0f;  // collected parts / 5
    Ref<VehicleSelection> vehicleSelection;

    // Shows `number` collected parts (0 to 5); a bike is ridable with all five. Other values
    // change nothing.
    void UpdateVehicle(int number);
};

}  // namespace nr
