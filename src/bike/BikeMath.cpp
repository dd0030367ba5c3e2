#include "bike/BikeMath.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace nr {

float BikeMath::StepTowards(float x, float t, float d) {
    if (std::fabs(t - x) <= d) return t;
    return x + d * (t > x ? 1.0f : -1.0f);
}

float BikeMath::Blend(float x, float t, float k) { return x + (t - x) * Mathf::Clamp01(k); }

float BikeMath::BlendAngle(float a, float b, float k) {
    float d = b - a;
    d = Mathf::Clamp(d - 360.0f * std::floor(d / 360.0f), 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return a + d * Mathf::Clamp01(k);
}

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

float BikeMath::EngineSpeed(float motorRPM, float wheelAverage, float gearRatio) {
    float r = motorRPM * 0.95f + std::fabs(wheelAverage * gearRatio) * 0.05f;
    return r > 5500.0f ? 5200.0f : r;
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
