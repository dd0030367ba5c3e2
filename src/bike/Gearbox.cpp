/*
 * Works out gear changes and engine speed from plain values, keeping nothing between calls.
 * AutomaticShift only proposes a direction; ShiftUp and ShiftDown apply one to the State they are
 * given, and both honour its shiftDelay. The RPM functions are single filter steps, so their
 * results must be fed back in on the next step.
 */
#include "bike/Gearbox.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace nr {

bool Gearbox::ShiftUp(State& s, float now) const {
    // With six ratios the top gear is index 5, so an up-shift from 5 is refused.
    if (now < s.shiftDelay || s.gear >= gearCount - 1) return false;
    if (automatic || s.gear != 0) {
        ++s.gear;
    } else if (s.neutral) {
        s.gear = 1;
        s.neutral = false;
    } else {
        s.neutral = true;  // reverse to neutral
    }
    // A shift up taken at 10 s blocks shifts in either direction until 11 s.
    s.shiftDelay = now + kUpShiftHold;
    s.shiftTime = 1.0f;
    return true;
}

bool Gearbox::ShiftDown(State& s, float now) const {
    if (now < s.shiftDelay || (s.gear <= 0 && !s.neutral)) return false;
    if (automatic) {
        --s.gear;
    } else if (s.gear == 0) {
        s.neutral = false;  // neutral to reverse
    } else if (s.gear != 1) {
        --s.gear;
    } else if (!s.neutral) {
        s.gear = 0;  // first to neutral
        s.neutral = true;
    }
    s.shiftTime = 2.0f;
    s.shiftDelay = now + kDownShiftHold;
    return true;
}

// The gear 0 and gear 1 cases return before the RPM tests, so engine speed cannot override pulling
// away or selecting reverse. The RPM down-shift needs gear 2 or higher and so never reaches
// reverse.
Gearbox::Shift Gearbox::AutomaticShift(const State& s, float accel, float speed, float motorRPM, bool handbrake) const {
    if (!automatic) return Shift::None;
    // Pull away from rest into first; back into reverse when stopped on the brake input.
    if (s.gear == 0 && accel > 0.0f) return speed < 5.0f ? Shift::Up : Shift::None;
    if (s.gear == 1 && accel < 0.0f) return speed < 1.0f ? Shift::Down : Shift::None;
    if (motorRPM > shiftUpRPM && accel > 0.0f && speed > 10.0f && !handbrake) return Shift::Up;
    if (motorRPM < shiftDownRPM && s.gear >= 2) return Shift::Down;
    return Shift::None;
}

float Gearbox::Ratio(const std::vector<float>& gears, int gear) {
    if (gears.empty()) return 0.0f;
    return gears[static_cast<size_t>(Mathf::Clamp(gear, 0, static_cast<int>(gears.size()) - 1))];
}

// Moves a tenth of the way to accel times the rev limit: full throttle from 0 gives 550, then
// 1045, nearing 5500.
float Gearbox::WantedRPM(float wantedRPM, float accel) { return accel * kRevLimit * 0.1f + wantedRPM * 0.9f; }

float Gearbox::EngineSample(const State& s, float accel, bool handbrake, float idleRPM, float wheelRPM) {
    if (s.neutral) return 2.0f * idleRPM * accel;
    if (handbrake && s.gear < 2) return accel * idleRPM;
    return wheelRPM;
}

// From 5500 with a wheel average of 1000 and ratio 9, the blend is 5225 + 450 = 5675, which
// exceeds the limit and returns 5200. The absolute value lets the negative reverse ratio raise the
// revs too.
float Gearbox::EngineSpeed(float motorRPM, float wheelAverage, float gearRatio) {
    float r = motorRPM * 0.95f + std::fabs(wheelAverage * gearRatio) * 0.05f;
    return r > kRevLimit ? kLimiterDrop : r;
}

}  // namespace nr
