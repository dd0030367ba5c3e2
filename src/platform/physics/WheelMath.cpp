#include "platform/physics/WheelMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nr::WheelMath {

float FrictionCurve(const WheelFrictionCurve& c, float slip) {
    float x = std::fabs(slip);
    float value;
    float ext = std::max(c.extremumSlip, 0.0f);
    float asym = std::max(c.asymptoteSlip, ext);
    if (x < ext) {
        // Cubic rise with zero slope at the peak: 1.5t − 0.5t³.
        float t = x / ext;
        value = c.extremumValue * (1.5f * t - 0.5f * t * t * t);
    } else if (x < asym) {
        // Smoothstep from the peak to the asymptote, flat at both ends.
        float t = (x - ext) / (asym - ext);
        value = c.extremumValue + (c.asymptoteValue - c.extremumValue) * (t * t * (3.0f - 2.0f * t));
    } else {
        value = c.asymptoteValue;
    }
    return (slip < 0.0f ? -value : value) * c.stiffness;
}

float ForwardSlip(float groundSpeed, float surfaceSpeed) {
    float denom = std::max({std::fabs(groundSpeed), std::fabs(surfaceSpeed), kMinSlipSpeed});
    return (groundSpeed - surfaceSpeed) / denom;
}

float SidewaysSlip(float sidewaysSpeed, float forwardSpeed) {
    return std::atan2(sidewaysSpeed, std::max(std::fabs(forwardSpeed), kMinSlipSpeed));
}

float SuspensionForce(const JointSpring& s, float travel, float compression, float compressionSpeed,
                      float sprungWeight) {
    float target = std::clamp(s.targetPosition, 0.0f, 1.0f);
    float restCompression = (1.0f - target) * travel;
    float f = sprungWeight + s.spring * (compression - restCompression) + s.damper * compressionSpeed;
    return std::max(f, 0.0f);
}

float ClampToStop(float force, float velocity, float effectiveMass, float dt) {
    if (dt <= 0.0f) return force;
    float limit = std::fabs(velocity) * effectiveMass / dt;
    return std::clamp(force, -limit, limit);
}

namespace {

// Solves the 2x2 or 3x3 system m·x = r in place by Gaussian elimination; false if singular.
bool Solve(int n, double m[3][3], double r[3], double x[3]) {
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int i = c + 1; i < n; ++i)
            if (std::fabs(m[i][c]) > std::fabs(m[p][c])) p = i;
        if (std::fabs(m[p][c]) < 1e-9) return false;
        std::swap(m[c], m[p]);
        std::swap(r[c], r[p]);
        for (int i = c + 1; i < n; ++i) {
            double f = m[i][c] / m[c][c];
            for (int j = c; j < n; ++j) m[i][j] -= f * m[c][j];
            r[i] -= f * r[c];
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = r[i];
        for (int j = i + 1; j < n; ++j) s -= m[i][j] * x[j];
        x[i] = s / m[i][i];
    }
    return true;
}

}  // namespace

std::vector<float> SprungMasses(float mass, const std::vector<Vector2>& p) {
    size_t n = p.size();
    std::vector<float> out(n, 0.0f);
    if (n == 0) return out;
    double even = static_cast<double>(mass) / static_cast<double>(n);
    // Least change from an even split subject to: shares sum to the mass and their moments about
    // the centre of mass vanish. Rows: 1, x, y. Collinear wheels drop to the spread direction.
    auto solveWith = [&](int rows, const std::vector<std::array<double, 3>>& a) -> bool {
        double aat[3][3] = {};
        double rhs[3] = {};
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < rows; ++j)
                for (size_t k = 0; k < n; ++k) aat[i][j] += a[k][i] * a[k][j];
            double am0 = 0;
            for (size_t k = 0; k < n; ++k) am0 += a[k][i] * even;
            double b = i == 0 ? mass : 0.0;
            rhs[i] = b - am0;
        }
        double lambda[3] = {};
        if (!Solve(rows, aat, rhs, lambda)) return false;
        for (size_t k = 0; k < n; ++k) {
            double v = even;
            for (int i = 0; i < rows; ++i) v += a[k][i] * lambda[i];
            out[k] = static_cast<float>(v);
        }
        return true;
    };
    std::vector<std::array<double, 3>> a(n);
    for (size_t k = 0; k < n; ++k) a[k] = {1.0, p[k].x, p[k].y};
    bool ok = n >= 3 && solveWith(3, a);
    if (!ok) {
        // Project on the direction the wheels spread along.
        Vector2 dir{0, 1};
        float best = -1;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                Vector2 d = p[j] - p[i];
                if (d.SqrMagnitude() > best) best = d.SqrMagnitude(), dir = d.Normalized();
            }
        for (size_t k = 0; k < n; ++k) a[k] = {1.0, Vector2::Dot(p[k], dir), 0.0};
        ok = n >= 2 && best > 1e-8f && solveWith(2, a);
    }
    if (!ok) std::fill(out.begin(), out.end(), static_cast<float>(even));
    // A centre of mass outside the wheels' footprint would ask for negative shares.
    float sum = 0;
    for (float& m : out) sum += (m = std::max(m, 0.0f));
    if (sum <= 0) std::fill(out.begin(), out.end(), static_cast<float>(even));
    else
        for (float& m : out) m *= mass / sum;
    return out;
}

}  // namespace nr::WheelMath
