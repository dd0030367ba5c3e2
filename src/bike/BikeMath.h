#pragma once
#include <vector>

namespace nr {

// The interpolation words and formulas of the bike's driving model, free of scene objects so
// they can be checked on their own. Angles in degrees; speeds in display units (2.7 × m/s).
struct BikeMath {
    // Display units per metre per second.
    static constexpr float kSpeedFactor = 2.7f;

    // `x` becomes `t` when within `d`, else moves `d` towards it.
    static float StepTowards(float x, float t, float d);
    // x + (t − x) × clamp(k, 0, 1).
    static float Blend(float x, float t, float k);
    // Blends angle `a` to `b` by `k` the shortest way round; the result is not wrapped.
    static float BlendAngle(float a, float b, float k);

    // Steering angle of a wheel: full lock (`maxSteer`) below a speed of `maxSteerAngle`, falling
    // as 1/speed above it, never below 1/`maxSteerAngle` of full lock.
    static float SteerAngle(float steer, float maxSteer, float speed, float maxSteerAngle);

    // Torque efficiency at an engine speed: entry truncate(rpm ÷ step), clamped to the table.
    static float Efficiency(const std::vector<float>& table, float motorRPM, float step);

    // One step of the engine-speed filter from the driven wheels' average sample (rev/min) and
    // the gear ratio; a result above 5500 drops to 5200 (the rev limiter).
    static float EngineSpeed(float motorRPM, float wheelAverage, float gearRatio);

    // Engine sound pitch: 1.2 above 1 at idle, rising with engine speed, clamped to 1..10.
    static float EnginePitch(float motorRPM, float idleRPM, float shiftUpRPM);

    // Wraps an angle into 0..360.
    static float Wrap360(float a);
};

}  // namespace nr
