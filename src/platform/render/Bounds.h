/*
 * Stores an axis-aligned box as centre and half-size and derives its corners on demand; growing it
 * goes through those corners and back.
 */
#pragma once
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace nr {

// An axis-aligned box given by its centre and half-size (metres).
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Bounds() = default;
    // Takes the full size, not the half-size: (2, 4, 6) is stored as extents (1, 2, 3).
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Needs lo <= hi on each axis; swapped corners give negative extents, and Contains then
    // rejects every point.
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) { SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max())); }
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // The comparisons are inclusive, so boxes that only touch count as intersecting.
    bool Intersects(const Bounds& b) const {
        Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // The box that holds this box after an affine transform (Arvo's method).
    Bounds Transformed(const Matrix4x4& m) const {
        Bounds r;
        r.center = m.MultiplyPoint3x4(center);
        for (int i = 0; i < 3; ++i) {
            float e = 0;
            for (int j = 0; j < 3; ++j) {
                float a = m.at(i, j);
                // Absolute values keep opposite signs from cancelling: a 45 degree turn about z
                // takes extents (1, 1, 1) to about 1.41 in x and y.
                e += (a < 0 ? -a : a) * extents[j];
            }
            r.extents[i] = e;
        }
        return r;
    }
};

}  // namespace nr
