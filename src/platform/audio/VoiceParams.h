#pragma once
#include "platform/math/Vector3.h"

namespace nr {

// How one playing sound is heard, worked out by the audio system each frame.
struct VoiceParams {
    // Final loudness 0..: source volume × one-shot scale × distance roll-off (the listener's
    // master volume is applied by the device).
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Direction of the sound from the listener, in the listener's own frame (left-handed: +x
    // right, +y up, +z ahead); a unit vector, (0, 0, 1) for sounds without position.
    Vector3 direction{0, 0, 1};
    bool positional = false;
};

}  // namespace nr
