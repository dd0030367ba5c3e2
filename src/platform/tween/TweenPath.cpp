/*
 * Moves an object along waypoints at even speed. Make builds a float tween from 0 to 1 whose value
 * is the fraction of path length travelled. Its getter lays the nodes down as a Polyline, and its
 * setter looks up the position for each fraction and writes it to the transform. Both lambdas
 * share one Polyline, so the getter must run before the setter has any points to read.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>
#include <memory>

#include "platform/object/GameObject.h"
#include "platform/tween/Tweens.h"

namespace nr {

void TweenPath::Reflect(TypeBuilder<TweenPath>& t) {
    // The numbers must match the order of the enumerators in TweenPathType.
    EnumNames<TweenPathType>::Set({{"Linear", 0}, {"CatmullRom", 1}});
    t.Field("waypoints", &TweenPath::waypoints);
    t.Field("relative", &TweenPath::relative);
    t.Field("local", &TweenPath::local);
    t.Field("pathType", &TweenPath::pathType);
    t.Field("closePath", &TweenPath::closePath);
    t.Field("orientToPath", &TweenPath::orientToPath);
}

namespace {

// Curved spans only: four nodes make three spans, so 1 + 3 * 16 = 49 points. More samples follow
// the curve more closely but cost more to build and store.
constexpr int kSamplesPerSpan = 16;

// The path as a polyline with the length travelled at each point.
struct Polyline {
    std::vector<Vector3> points;
    // Runs parallel to `points`, starts at 0 and never decreases; the binary search in At depends
    // on that order.
    std::vector<float> length;

    void Build(const std::vector<Vector3>& nodes, TweenPathType type) {
        points.clear();
        length.clear();
        if (nodes.empty()) return;
        points.push_back(nodes[0]);
        for (size_t i = 0; i + 1 < nodes.size(); ++i) {
            if (type == TweenPathType::Linear) {
                points.push_back(nodes[i + 1]);
                continue;
            }
            // Uniform Catmull-Rom through every node; the end nodes repeat themselves.
            const Vector3& p0 = nodes[i == 0 ? 0 : i - 1];
            const Vector3& p1 = nodes[i];
            const Vector3& p2 = nodes[i + 1];
            const Vector3& p3 = nodes[std::min(i + 2, nodes.size() - 1)];
            // Starts at 1 because the span's first node is already the last point pushed. At k =
            // 16, t is 1 and the formula reduces to p2, so the curve passes through each node.
            for (int k = 1; k <= kSamplesPerSpan; ++k) {
                float t = static_cast<float>(k) / kSamplesPerSpan, t2 = t * t, t3 = t2 * t;
                points.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                                  (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                                 0.5f);
            }
        }
        length.push_back(0);
        for (size_t i = 1; i < points.size(); ++i)
            length.push_back(length.back() + Vector3::Distance(points[i - 1], points[i]));
    }

    // Position and direction of travel at a fraction of the length.
    Vector3 At(float fraction, Vector3* direction = nullptr) const {
        if (points.empty()) return {};
        // A lone point or a path of no length has no direction, so `direction` keeps what the
        // caller put there.
        if (points.size() == 1 || length.back() <= 0) return points[0];
        float d = std::clamp(fraction, 0.0f, 1.0f) * length.back();
        // Finds the first point beyond d. With lengths 0, 3, 7 and fraction 0.5, d is 3.5, i is 2
        // and u is 0.5 / 4 = 0.125. At fraction 1 the search runs off the end, and the clamp
        // brings i back to 2 with u = 1.
        size_t i = static_cast<size_t>(std::upper_bound(length.begin(), length.end(), d) - length.begin());
        i = std::clamp<size_t>(i, 1, points.size() - 1);
        float span = length[i] - length[i - 1];
        float u = span > 0 ? (d - length[i - 1]) / span : 0;
        if (direction) *direction = points[i] - points[i - 1];
        return points[i - 1] + (points[i] - points[i - 1]) * u;
    }
};

}  // namespace

// Rebuilds the whole polyline on each call, so sampling many points of one path repeats that work.
Vector3 TweenPath::PointAlong(const std::vector<Vector3>& nodes, TweenPathType type, float fraction) {
    Polyline line;
    line.Build(nodes, type);
    return line.At(fraction);
}

TweenPtr TweenPath::Make() {
    if (waypoints.empty()) return Refuse("has no waypoints");
    Transform* tr = transform();
    auto line = std::make_shared<Polyline>();
    // The nodes are laid down when the tween starts, from where the object is then.
    auto getter = [this, tr, line] {
        Vector3 start = local ? tr->localPosition() : tr->position();
        std::vector<Vector3> nodes{start};
        // Relative waypoints are offsets from the start, not from the waypoint before. From
        // (1,0,0), offsets (2,0,0) and (2,3,0) give nodes (3,0,0) and (3,3,0).
        for (const Vector3& w : waypoints) nodes.push_back(relative ? start + w : w);
        if (closePath) nodes.push_back(start);
        line->Build(nodes, pathType);
        return 0.0f;
    };
    // Copied for the setter when the tween is made, while the getter reads the waypoints and path
    // options from the component when it runs.
    bool orient = orientToPath, inLocal = local;
    auto setter = [tr, line, orient, inLocal](const float& p) {
        Vector3 dir;
        Vector3 pos = line->At(p, &dir);
        if (inLocal) tr->SetLocalPosition(pos);
        else tr->SetPosition(pos);
        // Compares a squared length, so steps shorter than about 1e-5 units leave the rotation as
        // it was rather than look along a near-zero vector.
        if (orient && dir.SqrMagnitude() > 1e-10f) {
            Quaternion q = Quaternion::LookRotation(dir);
            if (inLocal) tr->SetLocalRotation(q);
            else tr->SetRotation(q);
        }
    };
    auto t = Tweens::To<float>(getter, setter, 1.0f, duration);
    // Ties the tween to the transform, so it dies with it and can be found by target.
    t->SetTarget(tr);
    return t;
}

}  // namespace nr
