#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace nr {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

// A 4x4 matrix stored column-major (m[column*4 + row]) so it uploads to GL as is.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    Vector3 MultiplyPoint(const Vector3& p) const;     // with perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;  // affine
    Vector3 MultiplyVector(const Vector3& v) const;    // rotation and scale only
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
};

}  // namespace nr
