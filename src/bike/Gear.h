#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Marks a HUD object for scene tools; it carries no data and does nothing.
class Gear : public Component {
    NR_COMPONENT(Gear, Component);
};

}  // namespace nr
