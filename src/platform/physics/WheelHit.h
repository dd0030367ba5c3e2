#pragma once
#include "platform/math/Vector3.h"

namespace nr {

class Collider;

// The ground contact of a wheel in the last fixed step.
struct WheelHit {
    Vector3 point;        // where the tyre touches, world
    Vector3 normal;       // ground normal
    Vector3 forwardDir;   // rolling direction on the ground plane (steering applied)
    Vector3 sidewaysDir;  // to the wheel's right on the ground plane
    Collider* collider = nullptr;
    // Rolling-direction slip ratio: negative while the tyre spins faster than the ground
    // (driving), positive while it turns slower (braking); ±1 at full spin or lock.
    float forwardSlip = 0.0f;
    // Sideways slip angle in radians, positive when the contact slides to the wheel's right.
    float sidewaysSlip = 0.0f;
    // Suspension force pushing the body up along the suspension (N).
    float force = 0.0f;
};

}  // namespace nr
