#pragma once
#include <vector>

namespace nr {

// The bike's gearbox and engine speed as plain values, free of scene objects so they can be
// driven and checked on their own. `BikeControl` keeps the state in the fields its data names
// (`currentGear`, `NeutralGear`, `shiftDelay`, `shiftTime`, `wantedRPM`, `motorRPM`) and hands it in.
//
// Gears index the ratio table; 0 is reverse. A manual box also has neutral, written as gear 0
// with `neutral` set, so its sequence runs reverse, neutral, 1, 2, ... An automatic box has no
// neutral: it pulls away from gear 0 into first.
struct Gearbox {
    static constexpr float kRevLimit = 5500.0f;     // rev/min; also the tachometer's full scale
    static constexpr float kLimiterDrop = 5200.0f;  // rev/min the limiter drops the engine to
    static constexpr float kUpShiftHold = 1.0f;     // s before any shift may follow an up-shift
    static constexpr float kDownShiftHold = 0.1f;   // s before any shift may follow a down-shift

    struct State {
        int gear = 0;
        bool neutral = true;
        float shiftDelay = 0.0f;  // earliest time of the next shift, s since level load
        float shiftTime = 0.0f;   // engine-sound hold-off after a shift; counts down
    };

    enum class Shift { None, Up, Down };

    bool automatic = true;
    int gearCount = 0;  // entries in the ratio table, reverse included
    float shiftUpRPM = 4000.0f;
    float shiftDownRPM = 1500.0f;

    // Gear changes at `now` (s since level load). Each returns false when it is held off (too
    // soon after the last shift, or no gear further that way) and true when the box takes the
    // shift, which is when the shift sound plays.
    bool ShiftUp(State& s, float now) const;
    bool ShiftDown(State& s, float now) const;

    // What the automatic box does this step; a manual box never shifts by itself.
    Shift AutomaticShift(const State& s, float accel, float speed, float motorRPM, bool handbrake) const;

    // The ratio of `gear`, clamped to the table; 0 without a table.
    static float Ratio(const std::vector<float>& gears, int gear);

    // The throttle-governed engine speed the driven wheel may reach, one step on.
    static float WantedRPM(float wantedRPM, float accel);
    // The engine-speed sample of the driven wheel: in neutral the free-revving engine, with the
    // handbrake in the low gears the throttle on idle, else the wheel's own rev/min.
    static float EngineSample(const State& s, float accel, bool handbrake, float idleRPM, float wheelRPM);
    // One step of the engine-speed filter from the driven wheels' average sample (rev/min) and
    // the gear ratio; a result above the rev limit drops to kLimiterDrop.
    static float EngineSpeed(float motorRPM, float wheelAverage, float gearRatio);
};

}  // namespace nr
