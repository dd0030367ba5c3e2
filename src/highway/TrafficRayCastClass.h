#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// What a traffic car's probes on one side found last: a car ahead on the diagonal, beside it,
// or behind on the diagonal.
struct TrafficRayCastClass {
    bool Front = false;
    bool Middle = false;
    bool Back = false;

    static void Reflect(StructBuilder<TrafficRayCastClass>& b) {
        b.Field("Front", &TrafficRayCastClass::Front);
        b.Field("Middle", &TrafficRayCastClass::Middle);
        b.Field("Back", &TrafficRayCastClass::Back);
    }
};

}  // namespace nr
