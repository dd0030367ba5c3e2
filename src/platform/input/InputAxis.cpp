/*
 * Computes one frame of key smoothing and the dead zone of an analog reading.
 */
#include "platform/input/InputAxis.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace nr {

float InputAxis::Smooth(float current, float target, float sensitivity, float gravity, bool snap, float dt) {
    if (target == 0.0f) return Mathf::MoveTowards(current, 0.0f, gravity * dt);
    // With sensitivity 3 and dt 0.1, a reversal from 0.6 towards -1 gives -0.3 with snap and 0.3
    // without.
    if (snap && current != 0.0f && (current > 0.0f) != (target > 0.0f)) current = 0.0f;
    return Mathf::MoveTowards(current, target, sensitivity * dt);
}

float InputAxis::DeadZone(float v, float dead) {
    float a = std::fabs(v);
    if (a <= dead) return 0.0f;
    // Keeps the divisor below above zero.
    if (dead >= 1.0f) return 0.0f;
    // With a dead zone of 0.2, a reading of 0.6 gives 0.5.
    float out = Mathf::Min(1.0f, (a - dead) / (1.0f - dead));
    return v < 0 ? -out : out;
}

}  // namespace nr
