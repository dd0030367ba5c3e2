#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

// Keeps the endless ride near the world origin so float precision never decays: when the
// watched object has gone `threshold` metres along the road (world −X), every scene object
// (bodies included) is moved back along X by a whole number of segment lengths, after the frame's
// physics and before it is drawn. Relative positions, velocities and lanes (Z) stay exactly as
// they were, so the ride sees no change.
class HighwayWorldRebase : public Component {
    NR_COMPONENT(HighwayWorldRebase, Component);

public:
    float threshold = 3000.0f;     // m from the origin along X
    float segmentLength = 150.0f;  // m; shifts are whole multiples of it
    Ref<GameObject> watched;       // the bike; the endless camera's target when empty
    int rebases = 0;               // how many shifts so far
    double shiftedTotal = 0.0;     // m moved back in all

    // Moves every scene root (not the interface) by `dx` metres along X.
    void ShiftWorld(float dx);

    void LateUpdate() override;
};

}  // namespace nr
