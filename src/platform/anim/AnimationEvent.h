#pragma once
#include <string>

#include "platform/object/ActionArg.h"

namespace nr {

// A moment of a clip that calls a bindable operation by name on the components of the animated
// object (a footstep sound, a dust puff), with an optional fixed argument.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    ActionArg arg;
};

}  // namespace nr
