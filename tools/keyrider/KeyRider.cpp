#include "keyrider/KeyRider.h"

#include <algorithm>
#include <cmath>

#include "career/CareerAutopilot.h"

namespace nr {

namespace {
constexpr float kLateral = 8.0f;  // m/s² the rider plans bends for (a real bike's tyres give about 10)
// In the air the bike falls under gravity and a downward push of 20000 N over its 1500 kg; a
// scripted flip switches the push off with the bike's controller.
constexpr float kAirGravity = 9.81f + 20000.0f / 1500.0f;
constexpr float kFlipGravity = 9.81f;
// It aims to touch down this share of the landing past the gap's edge, 2 to 4 m.
constexpr float kLandShare = 0.1f;
}  // namespace

KeyRider::KeyRider(const TrackLayout& layout, const std::vector<TrackMarker>& markers) : layout_(layout) {
    const std::vector<LaidPiece>& p = layout.pieces();
    for (size_t i = 0; i + 2 < p.size(); ++i) {
        if (p[i].kind != PieceKind::Kicker || p[i + 1].kind != PieceKind::Gap) continue;
        const LaidPiece &kicker = p[i], &gap = p[i + 1], &far = p[i + 2];
        bool flip = false;
        for (const TrackMarker& m : markers) {
            const float at = layout.MarkerDistance(m);
            flip |= m.kind == MarkerKind::Flip && at >= kicker.startDistance - 1 && at <= gap.startDistance + 1;
        }
        const Vector3 span = far.start.position - gap.start.position;
        const float across = std::sqrt(span.x * span.x + span.z * span.z);
        const float land = across + std::clamp(far.length * kLandShare, 2.0f, 4.0f);
        const float speed =
            CareerAutopilot::TakeOffSpeed(land, -span.y, kicker.end.pitch, flip ? kFlipGravity : kAirGravity);
        if (speed > 0) jumps_.push_back({gap.startDistance, speed});
    }
}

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
    // A kicker in sight: at its lip no faster than its gap wants, so the bike lands on the far
    // side's slope and not past it. Slower it cannot help: there is no nitro key on the throttle.
    float vjump = 1e9f;
    for (const Jump& j : jumps_)
        if (j.lip > d && j.lip < d + std::max(60.0f, v * 3.0f)) {
            vjump = j.speed * 1.05f;
            break;
        }
    vmax = std::min(vmax, vjump);

    // Brakes: at least 0.3 s on Down, then back on the throttle once slow enough. Just over a
    // kicker's speed it only lets go of Up, and takes it again below.
    if (!braking_ && v > vmax + 1.5f && view.grounded) {
        if (throttle_) keys.push_back({"Up", false});
        keys.push_back({"Down", true});
        braking_ = true;
        throttle_ = false;
        brakeSince_ = t;
    } else if (braking_ && t - brakeSince_ >= 0.3 - 1e-6 && v < vmax) {
        keys.push_back({"Down", false});
        keys.push_back({"Up", true});
        braking_ = false;
        throttle_ = true;
    } else if (!braking_ && throttle_ && v > vjump) {
        keys.push_back({"Up", false});
        throttle_ = false;
    } else if (!braking_ && !throttle_ && v < std::min(vjump - 0.5f, vmax)) {
        keys.push_back({"Up", true});
        throttle_ = true;
    }

    // Steering: at the road's middle a look ahead; hands off in the air. A loop is ridden in
    // straight along its entry's line and with the bars left alone inside it:
    // its centre line climbs over the entry and comes down beside it, so a look ahead into it
    // points off the deck.
    // Before a take-off it looks further, to line the bike up with the road: what its heading
    // and drift are at the lip is what it flies with.
    const bool takeOff = Ahead(d, 30.0f, PieceKind::Tabletop) || Ahead(d, 30.0f, PieceKind::Kicker);
    const float look = takeOff ? 30.0f : std::clamp(v * 0.8f, 8.0f, 30.0f);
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
