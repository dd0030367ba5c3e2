#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Shared by consecutive stunt zones so they alternate between the two rider stunts.
class StuntsTriggerHolder : public Component {
    NR_COMPONENT(StuntsTriggerHolder, Component) { t.Field("FirstAnimPlayed", &StuntsTriggerHolder::FirstAnimPlayed); }

public:
    bool FirstAnimPlayed = false;
};

}  // namespace nr
