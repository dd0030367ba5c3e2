#pragma once
#include <cmath>
#include <limits>

namespace nr {

// Scalar helpers with the game's conventions: angles in degrees, blends clamped.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.17549435e-38f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Abs(float v) { return std::fabs(v); }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Sin(float r) { return std::sin(r); }
    static float Cos(float r) { return std::cos(r); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static bool Approximately(float a, float b);

    // Blend a to b by t clamped to 0..1.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v);
    // Step current towards target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Wraps t into 0..length.
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    // Shortest signed difference between two angles, in -180..180.
    static float DeltaAngle(float current, float target);
    // Blend an angle the shortest way round by t clamped to 0..1.
    static float LerpAngle(float a, float b, float t);
    static float SmoothStep(float from, float to, float t);
    // Critically damped spring towards target (Game Programming Gems 4, 1.10).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
    }
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);
    // Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float v);
    static int RoundToInt(float v) { return static_cast<int>(Round(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace nr
