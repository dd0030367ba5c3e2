#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Marks a level's start point (the bike's pose at the start of play).
class InstantiationPoint : public Component {
    NR_COMPONENT(InstantiationPoint, Component) { (void)t; }
};

}  // namespace nr
