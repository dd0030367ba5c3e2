#pragma once
#include <string>

#include "platform/anim/AnimatorControllerParameterType.h"

namespace nr {

// A named parameter of an animation controller with its starting value.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

}  // namespace nr
