#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Tyre grip against slip: grip rises from 0 to extremumValue at extremumSlip, falls to
// asymptoteValue at asymptoteSlip and stays there; grip × stiffness × load is the force (N).
// docs/physics.md gives the shape between those points.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    static void Reflect(StructBuilder<WheelFrictionCurve>& b) {
        b.Field("extremumSlip", &WheelFrictionCurve::extremumSlip);
        b.Field("extremumValue", &WheelFrictionCurve::extremumValue);
        b.Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip);
        b.Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue);
        b.Field("stiffness", &WheelFrictionCurve::stiffness);
    }
};

}  // namespace nr
