#include "keyrider/KeyRider.h"

#include <algorithm>
#include <cmath>

namespace nr {

namespace {
constexpr float kLateral = 8.0f;  // m/s² the rider plans bends for (a real bike's tyres give about 10)
}  // namespace

std::vector<KeyRider::Key> KeyRider::Start() {
    throttle_ = true;
    return {{"Up", true}};
}

std::vector<KeyRider::Key> KeyRider::LetGo() {
    std::vector<Key> keys;
    if (throttle_) keys.push_back({"Up", false});
    if (braking_) keys.push_back({"Down", false});
    if (!held_.empty()) keys.push_back({held_, false});
    throttle_ = braking_ = false;
    held_.clear();
    return keys;
}

PieceKind KeyRider::KindAt(float d) const {
    for (const LaidPiece& p : layout_.pieces())
        if (d >= p.startDistance && d < p.startDistance + p.length) return p.kind;
    return PieceKind::Straight;
}

bool KeyRider::Ahead(float from, float length, PieceKind kind) const {
    for (float s = from; s < from + length; s += 2.0f)
        if (KindAt(s) == kind) return true;
    return false;
}

// Near where it was, else anywhere (after a respawn).
float KeyRider::Locate(const Vector3& p) const {
    float best = 1e9f, at = distance_;
    auto scan = [&](float from, float to, float step) {
        for (float s = std::max(0.0f, from); s <= std::min(to, layout_.Length()); s += step) {
            float d2 = (layout_.PoseAt(s).position - p).SqrMagnitude();
            if (d2 < best) best = d2, at = s;
        }
    };
    scan(distance_ - 40.0f, distance_ + 80.0f, 0.5f);
    if (best > 400.0f) scan(0.0f, layout_.Length(), 1.0f);
    return at;
}

std::vector<KeyRider::Key> KeyRider::Look(const View& view) {
    std::vector<Key> keys;
    const double t = view.t;
    distance_ = Locate(view.position);
    const float d = distance_;
    const float v = view.speed / 2.7f;

    // How fast the road ahead lets it go: the sharpest turn within braking sight.
    float sharpest = 0.0f;  // degrees per metre
    for (float s = d; s < d + std::max(40.0f, v * 2.5f); s += 2.0f)
        sharpest = std::max(sharpest,
                            std::fabs(Mathf::DeltaAngle(layout_.PoseAt(s).yaw, layout_.PoseAt(s + 4.0f).yaw)) / 4.0f);
    float vmax = sharpest > 0.01f ? std::sqrt(kLateral * Mathf::Rad2Deg / sharpest) : 1e9f;
    // Table-tops at a steady 70: faster overshoots the landing.
    if (Ahead(d, 50.0f, PieceKind::Tabletop)) vmax = std::min(vmax, 20.0f);

    // Brakes: at least 0.3 s on Down, then back on the throttle once slow enough.
    if (!braking_ && v > vmax + 1.5f && view.grounded) {
        keys.push_back({"Up", false});
        keys.push_back({"Down", true});
        braking_ = true;
        throttle_ = false;
        brakeSince_ = t;
    } else if (braking_ && t - brakeSince_ >= 0.3 - 1e-6 && v < vmax) {
        keys.push_back({"Down", false});
        keys.push_back({"Up", true});
        braking_ = false;
        throttle_ = true;
    }

    // Steering: at the road's middle a look ahead; hands off in the air. A loop is ridden in
    // straight along its entry's line and with the bars left alone inside it: its centre line
    // climbs over the entry and comes down beside it, so a look ahead into it points off the deck.
    const float look = std::clamp(v * 0.8f, 8.0f, 30.0f);
    const LaidPiece* loop = nullptr;
    for (const LaidPiece& p : layout_.pieces())
        if (p.kind == PieceKind::Loop && p.startDistance + p.length > d && p.startDistance < d + look + 30.0f) {
            loop = &p;
            break;
        }
    const bool inLoop = loop && d >= loop->startDistance - 2.0f;
    const bool straight = !view.grounded || view.upY < 0.8f || inLoop;
    Vector3 to = (loop ? loop->start.Place({0, 0, 20.0f}) : layout_.PoseAt(d + look).position) - view.position;
    to.y = 0.0f;
    const Vector3 fwd{view.forward.x, 0.0f, view.forward.z};
    const float angle = Vector3::SignedAngle(fwd.Normalized(), to.Normalized(), Vector3::up());
    const std::string want = straight ? "" : angle > 2.0f ? "Right" : angle < -2.0f ? "Left" : "";
    if (!held_.empty()) {
        const double heldFor = t - heldSince_;
        if ((want != held_ && heldFor >= 0.2 - 1e-6) || heldFor >= 1.0 - 1e-6) {
            keys.push_back({held_, false});
            held_.clear();
            releasedAt_ = t;
        }
    } else if (!want.empty() && t - releasedAt_ >= 0.1 - 1e-6) {
        keys.push_back({want, true});
        held_ = want;
        heldSince_ = t;
    }
    return keys;
}

}  // namespace nr
