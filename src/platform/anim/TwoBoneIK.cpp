/*
 * Bends a two-segment limb towards a target: Solve works out where the middle and end joints
 * belong from positions alone, and Apply turns the transforms to match.
 */
#include "platform/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Transform.h"

namespace nr {

namespace {
// A unit vector at right angles to `v` (any one).
Vector3 AnyPerpendicular(const Vector3& v) {
    // Switching axis when v is nearly vertical keeps the cross product away from zero length.
    Vector3 c = Vector3::Cross(v, std::fabs(v.y) < 0.9f ? Vector3::up() : Vector3::right());
    return c.Normalized();
}
}  // namespace

TwoBoneIK::Result TwoBoneIK::Solve(const Vector3& upper, const Vector3& mid, const Vector3& end, const Vector3& target,
                                   const Vector3& hint) {
    float a = (mid - upper).Magnitude();
    float b = (end - mid).Magnitude();
    Vector3 toTarget = target - upper;
    float dist = toTarget.Magnitude();
    if (a <= 1e-6f || b <= 1e-6f) return {mid, end};
    Vector3 dir = dist > 1e-6f ? toTarget / dist : (end - upper).Normalized();
    // Segments of 3 and 4 can span only 1 to 7, so a farther target leaves the limb straight.
    float reach = std::clamp(dist, std::max(std::fabs(a - b), 1e-4f), a + b);

    // Bend plane: the hint's direction at right angles to the limb's line.
    Vector3 bend = hint - upper;
    bend = bend - dir * Vector3::Dot(bend, dir);
    if (bend.SqrMagnitude() < 1e-10f) {
        bend = mid - upper;
        bend = bend - dir * Vector3::Dot(bend, dir);
    }
    bend = bend.SqrMagnitude() < 1e-10f ? AnyPerpendicular(dir) : bend.Normalized();

    // Law of cosines for the angle at the upper joint.
    float cosA = std::clamp((a * a + reach * reach - b * b) / (2.0f * a * reach), -1.0f, 1.0f);
    // With a 3, b 4 and reach 5, cosA is 0.6 and sinA 0.8, putting the middle joint 1.8 along dir
    // and 2.4 along bend.
    float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    return {upper + dir * (a * cosA) + bend * (a * sinA), upper + dir * reach};
}

void TwoBoneIK::Apply(Transform* upper, Transform* mid, Transform* end, const Vector3& target, const Vector3& hint) {
    Vector3 pu = upper->position();
    Vector3 pm = mid->position();
    Vector3 pe = end->position();
    Result r = Solve(pu, pm, pe, target, hint);
    upper->SetRotation(Quaternion::FromToRotation(pm - pu, r.mid - pu) * upper->rotation());
    // Turning the upper joint has moved the joints below it, so their positions are read again
    // before the second turn.
    Vector3 nm = mid->position();
    Vector3 ne = end->position();
    mid->SetRotation(Quaternion::FromToRotation(ne - nm, r.end - nm) * mid->rotation());
}

}  // namespace nr
