#pragma once
#include <vector>

#include "platform/anim/AnimatorCondition.h"

namespace nr {

// A transition between two states (from -1 is "any state"): taken when every condition holds
// and, with an exit time, once the source state's normalized time has reached exitTime; then
// the two states cross-fade over `duration` seconds and the target starts at `offset`
// (normalized).
struct AnimatorStateTransition {
    int from = -1;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.25f;
    float offset = 0.0f;
    bool canTransitionToSelf = false;
};

}  // namespace nr
