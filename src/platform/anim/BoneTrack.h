#pragma once
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace nr {

// The keys of one bone in a clip. Rotations are local rotations or turns applied after the
// bone's rest rotation; positions are local positions or offsets added to the bone's rest
// position (turns and offsets let one clip fit riders of any size and build).
struct BoneTrack {
    struct Vector3Key {
        float time = 0.0f;
        Vector3 value;
    };
    struct RotationKey {
        float time = 0.0f;
        Quaternion value;
    };

    std::string bone;  // the bone's object name under the animated root ("" is the root itself)
    std::vector<RotationKey> rotation;
    std::vector<Vector3Key> position;
    bool positionIsOffset = false;
    bool rotationIsTurn = false;

    // Linear between keys (spherical for rotations), held before the first and after the last.
    Quaternion SampleRotation(float t) const;
    Vector3 SamplePosition(float t) const;
};

}  // namespace nr
