#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Marks a HUD object for scene tools; it carries no data and does nothing.
class Bar : public Component {
    NR_COMPONENT(Bar, Component);
};

}  // namespace nr
