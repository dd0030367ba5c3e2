#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Marks a HUD object for scene tools; it carries no data and does nothing.
class KM_H : public Component {
    NR_COMPONENT(KM_H, Component);
};

}  // namespace nr
