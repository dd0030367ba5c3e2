#pragma once
#include "platform/tween/Ease.h"

namespace nr {

// The easing curves: progress t in 0..1 to eased progress (0 at 0, 1 at 1; Back and Elastic
// overshoot in between).
struct Easing {
    // Overshoot of the Back curves (10 % overshoot at 1.70158).
    static constexpr float kBackOvershoot = 1.70158f;

    static float Evaluate(Ease ease, float t);
    // Every curve with its name, for data and tests.
    static const char* Name(Ease ease);
    static constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;
};

}  // namespace nr
