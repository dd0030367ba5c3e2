#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// The inputs of a glider that the chase camera's entry points drive while it follows one; the
// glider's controller derives from it.
class GliderInput : public Component {
    NR_COMPONENT(GliderInput, Component);

public:
    float horizontalInput = 0.0f;  // steering, −1..1
    float verticalInput = 0.0f;    // up/down, −1..1
};

}  // namespace nr
