#pragma once
#include "platform/object/TemplateRef.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// One scenery theme of the endless road: its ordinary segment and the transition piece that
// ends it and leads into the next theme.
struct TransitionObjects {
    TemplateRef RoadObject;
    TemplateRef TransitionObject;

    static void Reflect(StructBuilder<TransitionObjects>& b) {
        b.Field("RoadObject", &TransitionObjects::RoadObject);
        b.Field("TransitionObject", &TransitionObjects::TransitionObject);
    }
};

}  // namespace nr
