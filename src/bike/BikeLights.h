#pragma once
#include <vector>

#include "platform/object/FieldCodecRefs.h"
#include "platform/render/Light.h"

namespace nr {

// The brake lights, which glow while braking or standing.
struct BikeLights {
    std::vector<Ref<Light>> brakeLights;

    static void Reflect(StructBuilder<BikeLights>& b) { b.Field("brakeLights", &BikeLights::brakeLights); }
};

}  // namespace nr
