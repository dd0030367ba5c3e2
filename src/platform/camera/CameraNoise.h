#pragma once
#include "platform/math/Math.h"
#include "platform/object/TypeRegistry.h"

namespace nr {

// The noise channel of a virtual camera on the same object: a smooth wobble of position and
// rotation added to the pose the camera computes (idle sway, shakes on landings). The profile
// says how far and how fast; the two gains scale it at run time.
class CameraNoise : public Component {
    NR_COMPONENT(CameraNoise, Component);

public:
    float amplitudeGain = 1;                      // scales both amplitudes; 0 is still
    float frequencyGain = 1;                      // scales the frequency
    Vector3 positionAmplitude{0.02f, 0.02f, 0};   // metres along the camera's own axes at gain 1
    Vector3 rotationAmplitude{0.6f, 0.6f, 0.3f};  // degrees of pitch, yaw and roll at gain 1
    float frequency = 0.5f;                       // hertz at gain 1
    int seed = 0;                                 // different seeds wobble differently

    void SetGains(float amplitude, float frequencyScale);
    void SetAmplitudeGain(float gain);
    void SetFrequencyGain(float gain);

    // Advances the wobble by dt seconds of game time.
    void Advance(float dt);
    // The present offsets, in the camera's own frame.
    Vector3 PositionOffset() const;
    Vector3 RotationOffset() const;  // Euler degrees

private:
    double phase_ = 0;  // cycles at the base frequency
};

}  // namespace nr
