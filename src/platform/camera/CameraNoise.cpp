#include "platform/camera/CameraNoise.h"

#include <cmath>

namespace nr {

void CameraNoise::Reflect(TypeBuilder<CameraNoise>& t) {
    t.Field("amplitudeGain", &CameraNoise::amplitudeGain);
    t.Field("frequencyGain", &CameraNoise::frequencyGain);
    t.Field("positionAmplitude", &CameraNoise::positionAmplitude);
    t.Field("rotationAmplitude", &CameraNoise::rotationAmplitude);
    t.Field("frequency", &CameraNoise::frequency);
    t.Field("seed", &CameraNoise::seed);
    t.Method("SetAmplitudeGain", &CameraNoise::SetAmplitudeGain);
    t.Method("SetFrequencyGain", &CameraNoise::SetFrequencyGain);
}

namespace {

// A smooth value in -1..1: three sines at frequency ratios that never line up, so the wobble
// does not visibly repeat. `axis` and `seed` shift the phases so each axis moves on its own.
float Wobble(double phase, int axis, int seed) {
    double s = seed * 7.31 + axis * 2.17;
    double a = std::sin(2 * 3.14159265358979 * (phase + s));
    double b = std::sin(2 * 3.14159265358979 * (phase * 2.137 + s * 1.7));
    double c = std::sin(2 * 3.14159265358979 * (phase * 3.712 + s * 2.9));
    return static_cast<float>(0.6 * a + 0.3 * b + 0.1 * c);
}

}  // namespace

void CameraNoise::SetGains(float amplitude, float frequencyScale) {
    amplitudeGain = amplitude;
    frequencyGain = frequencyScale;
}

void CameraNoise::SetAmplitudeGain(float gain) { amplitudeGain = gain; }
void CameraNoise::SetFrequencyGain(float gain) { frequencyGain = gain; }

void CameraNoise::Advance(float dt) {
    // Phase, not time, moves: a change of frequency gain speeds the wobble up without a jump.
    phase_ += static_cast<double>(dt) * frequency * frequencyGain;
}

Vector3 CameraNoise::PositionOffset() const {
    Vector3 n(Wobble(phase_, 0, seed), Wobble(phase_, 1, seed), Wobble(phase_, 2, seed));
    return Vector3::Scale(n, positionAmplitude) * amplitudeGain;
}

Vector3 CameraNoise::RotationOffset() const {
    Vector3 n(Wobble(phase_, 3, seed), Wobble(phase_, 4, seed), Wobble(phase_, 5, seed));
    return Vector3::Scale(n, rotationAmplitude) * amplitudeGain;
}

}  // namespace nr
