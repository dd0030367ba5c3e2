#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Size, mass and suspension travel of both wheel contacts.
struct WheelSetting {
    float Radius = 0.3f;     // m
    float Weight = 1000.0f;  // wheel mass, kg (sets the spin inertia)
    float Distance = 0.2f;   // suspension travel, m

    static void Reflect(StructBuilder<WheelSetting>& b) {
        b.Field("Radius", &WheelSetting::Radius);
        b.Field("Weight", &WheelSetting::Weight);
        b.Field("Distance", &WheelSetting::Distance);
    }
};

}  // namespace nr
