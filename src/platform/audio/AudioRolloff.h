#pragma once
#include "platform/audio/AudioRolloffMode.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace nr {

// The distance and direction maths of 3D sound, kept apart from any device.
struct AudioRolloff {
    // Gain 0..1 at `distance` metres. Logarithmic: 1 inside minDistance, then minDistance ÷
    // distance, which stops falling at maxDistance. Linear: 1 inside minDistance, falling in a
    // straight line to 0 at maxDistance.
    static float Attenuation(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);
    // Gain for a source blended between 2D (spatialBlend 0, no roll-off) and 3D (1).
    static float BlendedGain(float spatialBlend, float attenuation);
    // Unit direction of a source from the listener, in the listener's frame (+z ahead),
    // bent towards straight ahead as spatialBlend falls to 0; straight ahead when the source
    // sits on the listener.
    static Vector3 Direction(const Vector3& listenerPos, const Quaternion& listenerRot, const Vector3& sourcePos,
                             float spatialBlend);
};

}  // namespace nr
