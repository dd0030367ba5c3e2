#include "bike/BikeMath.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace nr {

float BikeMath::SteerAngle(float steer, float maxSteer, float speed, float maxSteerAngle) {
    // With maxSteerAngle below 1 the clamp range would be empty; hold the divisor at 1 then.
    float hi = std::max(1.0f, maxSteerAngle);
    float divisor = Mathf::Clamp(speed / (maxSteerAngle != 0.0f ? maxSteerAngle : 1.0f), 1.0f, hi);
    return steer * maxSteer / divisor;
}

float BikeMath::Efficiency(const std::vector<float>& table, float motorRPM, float step) {
    if (table.empty()) return 1.0f;
    float q = step > 0.0f ? motorRPM / step : 0.0f;
    int last = static_cast<int>(table.size()) - 1;
    int i = std::isfinite(q) ? static_cast<int>(Mathf::Clamp(std::trunc(q), 0.0f, static_cast<float>(last))) : 0;
    return table[static_cast<size_t>(i)];
}

float BikeMath::EnginePitch(float motorRPM, float idleRPM, float shiftUpRPM) {
    float span = shiftUpRPM - idleRPM;
    if (span == 0.0f) span = 1.0f;  // a template with equal values would divide by zero
    return Mathf::Clamp((motorRPM - idleRPM) / span + 1.2f, 1.0f, 10.0f);
}

float BikeMath::Wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

}  // namespace nr
