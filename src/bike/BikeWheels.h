#pragma once
#include "bike/ConnectWheel.h"
#include "bike/WheelSetting.h"

namespace nr {

// The bike's visual wheels and the settings of their contacts.
struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;

    static void Reflect(StructBuilder<BikeWheels>& b) {
        b.Field("wheels", &BikeWheels::wheels);
        b.Field("setting", &BikeWheels::setting);
    }
};

}  // namespace nr
