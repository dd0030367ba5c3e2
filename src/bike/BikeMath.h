#pragma once
#include <vector>

namespace nr {

// The formulas of the bike's driving model, free of scene objects so they can be checked on
// their own; its interpolation words are Mathf's (MoveTowards steps, Lerp and LerpAngle
// blend). The gearbox and engine speed are in Gearbox, the nitro in Nitro. Angles in degrees;
// speeds in display units (kSpeedFactor × m/s).
struct BikeMath {
    // Display units per metre per second.
    static constexpr float kSpeedFactor = 2.7f;

    // Steering angle of a wheel: full lock (`maxSteer`) below a speed of `maxSteerAngle`, falling
    // as 1/speed above it, never below 1/`maxSteerAngle` of full lock.
    static float SteerAngle(float steer, float maxSteer, float speed, float maxSteerAngle);

    // Torque efficiency at an engine speed: entry truncate(rpm ÷ step), clamped to the table.
    static float Efficiency(const std::vector<float>& table, float motorRPM, float step);

    // Engine sound pitch: 1.2 above 1 at idle, rising with engine speed, clamped to 1..10.
    static float EnginePitch(float motorRPM, float idleRPM, float shiftUpRPM);

    // Wraps an angle into 0..360 exactly (fmod), for the wheels' ever-growing spin angle.
    static float Wrap360(float a);
};

}  // namespace nr
