/*
 * Turns a list of waypoints into a path that can be queried by distance. Built() keeps a table of
 * cumulative length against curve parameter in table_ and rebuilds it when the transform version,
 * the waypoints or the shape settings differ. A point query wraps or clamps its distance,
 * ParamAtDistance turns that into segment plus fraction, and Evaluate gives the world position.
 * The const queries share that mutable table, so any of them may rewrite it.
 */
#include "platform/path/WaypointPath.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Transform.h"

namespace nr {

void WaypointPath::Reflect(TypeBuilder<WaypointPath>& t) {
    t.Field("waypoints", &WaypointPath::waypoints);
    t.Field("closed", &WaypointPath::closed);
    t.Field("smooth", &WaypointPath::smooth);
    t.Field("samplesPerSegment", &WaypointPath::samplesPerSegment);
}

namespace {

// One point of a centripetal Catmull-Rom segment from p1 to p2 (u in 0..1), by the
// Barry-Goldman pyramid with knot spacing the square root of the chord length.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float u) {
    // The floor keeps coinciding points from getting equal knots, which would make mix divide by
    // zero.
    auto knot = [](const Vector3& a, const Vector3& b) { return std::max(std::sqrt(Vector3::Distance(a, b)), 1e-4f); };
    float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    float t = t1 + (t2 - t1) * u;
    auto mix = [](const Vector3& a, const Vector3& b, float ta, float tb, float tt) {
        return a * ((tb - tt) / (tb - ta)) + b * ((tt - ta) / (tb - ta));
    };
    Vector3 a1 = mix(p0, p1, t0, t1, t), a2 = mix(p1, p2, t1, t2, t), a3 = mix(p2, p3, t2, t3, t);
    Vector3 b1 = mix(a1, a2, t0, t2, t), b2 = mix(a2, a3, t1, t3, t);
    return mix(b1, b2, t1, t2, t);
}

}  // namespace

const WaypointPath::Table& WaypointPath::Built() const {
    const Transform* tr = transform();
    uint64_t version = tr ? tr->version() : 0;
    // A straight segment needs only its two ends, so it takes one sample whatever the setting.
    int samples = smooth ? std::clamp(samplesPerSegment, 1, 256) : 1;
    Table& t = table_;
    // Waypoints are compared by value, so direct edits to the public fields are noticed without a
    // dirty flag.
    if (t.valid && t.transformVersion == version && t.closed == closed && t.smooth == smooth && t.samples == samples &&
        t.source == waypoints)
        return t;
    t = Table{};
    t.valid = true;
    t.transformVersion = version;
    t.source = waypoints;
    t.closed = closed;
    t.smooth = smooth;
    t.samples = samples;
    for (const Vector3& p : waypoints) t.points.push_back(tr ? tr->TransformPoint(p) : p);
    int n = static_cast<int>(t.points.size());
    int segments = n < 2 ? 0 : (closed ? n : n - 1);
    t.dist.push_back(0);
    t.param.push_back(0);
    t.waypointDist.assign(n, 0);
    Vector3 prev = n ? t.points[0] : Vector3::zero();
    for (int s = 0; s < segments; ++s) {
        t.waypointDist[s] = t.dist.back();
        for (int k = 1; k <= samples; ++k) {
            // Whole part is the segment, the rest the fraction along it: segment 2, k = 3 of 4
            // samples gives 2.75.
            float param = s + static_cast<float>(k) / samples;
            Vector3 p = Evaluate(t, param);
            t.dist.push_back(t.dist.back() + Vector3::Distance(prev, p));
            t.param.push_back(param);
            prev = p;
        }
    }
    // The loop records where each segment starts; the last waypoint of an open path starts none,
    // so it gets the full length here.
    if (!closed && n >= 2) t.waypointDist[n - 1] = t.dist.back();
    return t;
}

Vector3 WaypointPath::Evaluate(const Table& t, float param) const {
    int n = static_cast<int>(t.points.size());
    // With no waypoints the path is just the object's own position.
    if (n == 0) return transform() ? transform()->position() : Vector3::zero();
    if (n == 1) return t.points[0];
    int segments = t.closed ? n : n - 1;
    // The end parameter stays in the last segment: with 3 segments, 3.0 gives s = 2 and u = 1.
    int s = std::clamp(static_cast<int>(std::floor(param)), 0, segments - 1);
    float u = Mathf::Clamp01(param - s);
    auto at = [&](int i) {
        // Adding n before the second remainder brings -1 round to the last waypoint.
        if (t.closed) return t.points[((i % n) + n) % n];
        // Open ends continue straight, so the curve leaves its first and last waypoints along
        // their segments.
        if (i < 0) return t.points[0] * 2.0f - t.points[1];
        if (i >= n) return t.points[n - 1] * 2.0f - t.points[n - 2];
        return t.points[i];
    };
    Vector3 p1 = at(s), p2 = at(s + 1);
    if (!t.smooth) return Vector3::LerpUnclamped(p1, p2, u);
    return CatmullRom(at(s - 1), p1, p2, at(s + 2), u);
}

float WaypointPath::ParamAtDistance(const Table& t, float distance) const {
    if (t.dist.size() < 2) return 0;
    // Finds the first sample beyond the distance and interpolates from the one before. With dist
    // {0, 2, 6} and param {0, 1, 2}, distance 3 lies a quarter into the second span and gives
    // 1.25.
    auto it = std::upper_bound(t.dist.begin(), t.dist.end(), distance);
    size_t i = std::clamp<size_t>(static_cast<size_t>(it - t.dist.begin()), 1, t.dist.size() - 1);
    float d0 = t.dist[i - 1], d1 = t.dist[i];
    float f = d1 > d0 ? Mathf::Clamp01((distance - d0) / (d1 - d0)) : 0.0f;
    return t.param[i - 1] + (t.param[i] - t.param[i - 1]) * f;
}

float WaypointPath::Length() const { return Built().dist.back(); }

float WaypointPath::ClampDistance(float distance) const {
    float length = Length();
    if (!(length > 0) || !std::isfinite(distance)) return 0;
    if (closed) return Mathf::Repeat(distance, length);
    return Mathf::Clamp(distance, 0.0f, length);
}

Vector3 WaypointPath::PointAtDistance(float distance) const {
    const Table& t = Built();
    return Evaluate(t, ParamAtDistance(t, ClampDistance(distance)));
}

Vector3 WaypointPath::TangentAtDistance(float distance) const {
    const Table& t = Built();
    float length = t.dist.back();
    if (!(length > 0)) return transform() ? transform()->forward() : Vector3::forward();
    // One thousandth of the length, at most 5 cm: 1 cm on a 10 m path.
    float h = std::min(0.05f, length * 1e-3f);
    float d = ClampDistance(distance);
    float a = d, b = d + h;
    // At an open end there is nothing ahead to measure, so the step is taken backwards from the
    // end. A closed path wraps instead.
    if (!closed && b > length) {
        a = length - h;
        b = length;
    }
    Vector3 dir = PointAtDistance(b) - PointAtDistance(a);
    return dir.SqrMagnitude() > 0 ? dir.Normalized() : Vector3::forward();
}

float WaypointPath::WaypointDistance(int index) const {
    const Table& t = Built();
    // An index out of range gives 0, the same answer as the first waypoint.
    if (index < 0 || index >= static_cast<int>(t.waypointDist.size())) return 0;
    return t.waypointDist[index];
}

}  // namespace nr
