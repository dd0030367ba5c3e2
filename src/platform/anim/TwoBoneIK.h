#pragma once
#include "platform/math/Math.h"

namespace nr {

class Transform;

// The analytic two-bone solver of the limb goals: a limb of an upper bone (shoulder, hip), a
// middle joint (elbow, knee) and an end (hand, foot) keeps both bone lengths and bends in the
// plane through the upper joint, the target and the bend hint. A target out of reach is
// clamped along the line from the upper joint towards it (limb straight), one too close to
// the upper joint is held at the shortest distance the limb can fold to.
class TwoBoneIK {
public:
    struct Result {
        Vector3 mid;
        Vector3 end;
    };
    // New joint positions for the limb upper-mid-end reaching for `target`, bending towards `hint`.
    static Result Solve(const Vector3& upper, const Vector3& mid, const Vector3& end, const Vector3& target,
                        const Vector3& hint);
    // Turns the upper and middle bones' world rotations so the end reaches Solve's end point.
    static void Apply(Transform* upper, Transform* mid, Transform* end, const Vector3& target, const Vector3& hint);
};

}  // namespace nr
