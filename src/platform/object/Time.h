#pragma once
#include <cstdint>

namespace nr {

// Game time, as the frame loop sets it. Scaled values stand still at time scale 0.
struct Time {
    static float deltaTime;          // scaled frame time; the fixed step inside fixed-step calls
    static float unscaledDeltaTime;  // real frame time
    static float fixedDeltaTime;     // fixed step length (project setting)
    static float fixedUnscaledDeltaTime;
    static float timeScale;            // global time scale
    static float maximumDeltaTime;     // cap on scaled frame time for fixed steps (no spiralling)
    static double time;                // scaled seconds since start
    static double unscaledTime;        // real seconds since start
    static double fixedTime;           // scaled time of the current fixed step
    static double timeSinceLevelLoad;  // scaled seconds since the active scene loaded
    static int64_t frameCount;
    static bool inFixedTimeStep;
    static float smoothDeltaTime;

    static void Reset();
};

}  // namespace nr
