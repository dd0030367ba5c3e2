/*
 * Turns distance and position into a gain and a unit direction with plain arithmetic and no stored
 * state.
 */
#include "platform/audio/AudioRolloff.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace nr {

float AudioRolloff::Attenuation(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    // The 1 cm floor keeps the division below from meeting zero.
    float lo = Mathf::Max(minDistance, 0.01f);
    float hi = Mathf::Max(maxDistance, lo);
    if (!(distance > lo)) return 1.0f;  // also NaN
    if (mode == AudioRolloffMode::Linear) {
        if (hi <= lo) return 0.0f;
        return Mathf::Clamp01(1.0f - (distance - lo) / (hi - lo));
    }
    // With minDistance 1 and maxDistance 500, 4 m gives 0.25, and 500 m or more gives 0.002.
    return lo / Mathf::Min(distance, hi);
}

float AudioRolloff::BlendedGain(float spatialBlend, float attenuation) {
    float b = Mathf::Clamp01(spatialBlend);
    return (1.0f - b) + b * attenuation;
}

Vector3 AudioRolloff::Direction(const Vector3& listenerPos, const Quaternion& listenerRot, const Vector3& sourcePos,
                                float spatialBlend) {
    const Vector3 ahead{0, 0, 1};
    Vector3 local = Quaternion::Inverse(listenerRot) * (sourcePos - listenerPos);
    float len = local.Magnitude();
    if (len < 1e-4f) return ahead;
    Vector3 dir = local / len;
    Vector3 bent = Vector3::LerpUnclamped(ahead, dir, Mathf::Clamp01(spatialBlend));
    // A source straight behind at a blend of 0.5 bends to a zero vector, which has no direction to
    // normalise.
    float m = bent.Magnitude();
    return m < 1e-4f ? ahead : bent / m;
}

}  // namespace nr
