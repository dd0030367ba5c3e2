#include "career/CareerAutopilot.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "bike/BikeMath.h"
#include "career/GameControllerScript.h"
#include "career/JumpMarker.h"
#include "career/carReset.h"
#include "career/lookAtDest.h"
#include "career/scenery/Floating.h"
#include "platform/math/Mathf.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelHit.h"

namespace nr {

namespace {
constexpr float kDisplayPerMs = BikeMath::kSpeedFactor;  // the bike's speed readout per m/s
// The downward push the bike gets while both wheels are off the ground (N): it flies its jumps
// under gravity plus this over its mass.
constexpr float kAirPush = 20000.0f;
// Where it aims to touch down on the far side of a gap: this share of the landing past the
// gap's edge, within the bounds below (m).
constexpr float kLandShare = 0.1f;
constexpr float kLandMin = 2.0f, kLandMax = 4.0f;
// Above the lip speed a gap needs, the speed it still lets stand (share of that speed).
constexpr float kJumpSlack = 0.04f;
// How far ahead a kicker sign is read (m): the nitro is kept for a kicker in sight.
constexpr float kJumpSight = 350.0f;
constexpr float kKickerReach = 34.0f;  // m before a lip that may be the kicker's own face
constexpr float kLoopReach = 90.0f;    // m before a loop's entry it lines up for it
constexpr float kNodeStep = 2.0f;      // m between the middles of the road as it is read
// Frames between starting one road chain and the next: where no chain takes (the bike across
// the road, on something that is not a deck) the rays are cast afresh instead.
constexpr int kStartEvery = 15;
}  // namespace

void CareerAutopilot::Reflect(TypeBuilder<CareerAutopilot>& t) {
    t.Field("bike", &CareerAutopilot::bike);
    t.Field("cruiseSpeed", &CareerAutopilot::cruiseSpeed);
    t.Field("steerGain", &CareerAutopilot::steerGain);
    t.Field("cornerGrip", &CareerAutopilot::cornerGrip);
    t.Field("brakeDecel", &CareerAutopilot::brakeDecel);
    t.Field("beamSpeed", &CareerAutopilot::beamSpeed);
    t.Field("narrowDeck", &CareerAutopilot::narrowDeck);
    t.Field("loopEntrySpeed", &CareerAutopilot::loopEntrySpeed);
    t.Field("crestSlack", &CareerAutopilot::crestSlack);
    t.Field("dipPull", &CareerAutopilot::dipPull);
    t.Field("useNitro", &CareerAutopilot::useNitro);
    t.Field("jumpSpeedScale", &CareerAutopilot::jumpSpeedScale);
    t.Field("aimPoint", &CareerAutopilot::aimPoint);
    t.Field("speedLimit", &CareerAutopilot::speedLimit);
    t.Field("jumpSpeed", &CareerAutopilot::jumpSpeed);
    t.Field("stuckFor", &CareerAutopilot::stuckFor);
}

void CareerAutopilot::Release(BikeControl& b) {
    b.accelFwd = 0.0f;
    b.accelBack = 0.0f;
    b.steerAmount = 0.0f;
    b.shift = false;
}

bool CareerAutopilot::RoadCentre(const Vector3& probe, const Vector3& right, const Vector3& down, float halfWidth,
                                 Vector3& centre, float* width) const {
    static const int mask = static_cast<int>(ProjectSettings::Get().GetMask({"Ground"}));
    constexpr int kRays = 17;
    const float step = 2.0f * halfWidth / (kRays - 1);  // m between rays across the road
    auto sideOf = [&](int i) { return (static_cast<float>(i) - (kRays - 1) / 2.0f) * step; };
    // Each ray of the fan is cast when first asked about: only the run of deck nearest the
    // middle and the misses that bound it matter, so the rays beyond those are never cast.
    signed char cast[kRays];  // -1 not yet cast, 0 miss, 1 hit
    float depth[kRays];
    std::fill(std::begin(cast), std::end(cast), static_cast<signed char>(-1));
    auto hit = [&](int i) {
        if (cast[i] < 0) {
            RaycastHit h;
            bool found = Physics::Raycast(probe + right * sideOf(i) - down * 4.0f, down, h, 10.0f, mask,
                                          QueryTriggerInteraction::Ignore);
            cast[i] = found ? 1 : 0;
            depth[i] = found ? h.distance : 0.0f;
        }
        return cast[i] == 1;
    };
    // The run of hits nearest the middle ray.
    int best = -1;
    for (int d = 0; d <= kRays / 2 && best < 0; ++d) {
        if (hit(kRays / 2 - d)) best = kRays / 2 - d;
        else if (hit(kRays / 2 + d)) best = kRays / 2 + d;
    }
    if (best < 0) return false;
    int lo = best, hi = best;
    while (lo > 0 && hit(lo - 1)) --lo;
    while (hi < kRays - 1 && hit(hi + 1)) ++hi;
    float left = sideOf(lo) - step * 0.5f, rightEdge = sideOf(hi) + step * 0.5f;
    // The fan finds each edge of the deck to within a ray's spacing, which is as much as a
    // narrow beam is wide and, probe to probe, reads as bends the road does not have; halving
    // the doubt about each edge three times puts the middle within a hand's width.
    {
        auto hits = [&](float side) {
            RaycastHit h;
            return Physics::Raycast(probe + right * side - down * 4.0f, down, h, 10.0f, mask,
                                    QueryTriggerInteraction::Ignore);
        };
        auto edge = [&](float in, float out) {
            for (int k = 0; k < 3; ++k) {
                float m = (in + out) * 0.5f;
                (hits(m) ? in : out) = m;
            }
            return (in + out) * 0.5f;
        };
        if (lo > 0) left = edge(sideOf(lo), sideOf(lo - 1));
        if (hi < kRays - 1) rightEdge = edge(sideOf(hi), sideOf(hi + 1));
    }
    float mid = (left + rightEdge) * 0.5f;
    if (width) *width = rightEdge - left;
    centre = probe + right * mid + down * (depth[(lo + hi) / 2] - 4.0f);
    return true;
}

void CareerAutopilot::ReadOn(RoadChain& c, float upTo) {
    while (!c.ended && c.nodes.back().along < upTo) {
        const RoadNode last = c.nodes.back();
        Vector3 right = Vector3::Cross(Vector3::up(), c.heading).Normalized();
        Vector3 centre;
        float width = 0.0f;
        if (!RoadCentre(last.centre + c.heading * kNodeStep, right, Vector3::down(), 9.0f, centre, &width)) {
            c.ended = true;
            break;
        }
        Vector3 d = centre - last.centre;
        d.y = 0;
        const float len = d.Magnitude();
        if (len < 0.25f * kNodeStep) {
            c.ended = true;
            break;
        }
        c.heading = d / len;
        c.nodes.push_back({centre, width, last.along + len});
    }
}

bool CareerAutopilot::PointOn(const RoadChain& c, float along, Vector3& centre, float& width) {
    const std::vector<RoadNode>& n = c.nodes;
    if (n.empty() || along > n.back().along) return false;
    if (along <= n.front().along || n.size() == 1) {
        centre = n.front().centre;
        width = n.front().width;
        return true;
    }
    auto next = std::upper_bound(n.begin(), n.end(), along, [](float a, const RoadNode& r) { return a < r.along; });
    if (next == n.end()) next = n.end() - 1;
    const RoadNode& a = *(next - 1);
    const RoadNode& b = *next;
    const float t = (along - a.along) / std::max(b.along - a.along, 1e-4f);
    centre = Vector3::LerpUnclamped(a.centre, b.centre, t);
    width = a.width + (b.width - a.width) * t;
    return true;
}

bool CareerAutopilot::OnRoad(const Vector3& pos, const Vector3& flatFwd, int& chain, float& along) {
    // The stretch under the bike: heading its way, the bike over its deck at riding height.
    auto fits = [&](int ci, int k, float& aside, float& at) {
        const std::vector<RoadNode>& n = road_[static_cast<size_t>(ci)].nodes;
        const RoadNode& a = n[static_cast<size_t>(k)];
        const RoadNode& b = n[static_cast<size_t>(k) + 1];
        const float len = b.along - a.along;
        Vector3 u = b.centre - a.centre;
        u.y = 0;
        u = u / std::max(len, 1e-4f);
        if (Vector3::Dot(u, flatFwd) < 0.5f) return false;
        Vector3 rel = pos - a.centre;
        const float t = rel.x * u.x + rel.z * u.z;
        const bool first = k == 0, last = static_cast<size_t>(k) + 2 == n.size();
        if (t < (first ? -1.0f : 0.0f) || t > len + (last ? 1.0f : 0.0f)) return false;
        aside = std::fabs(rel.x * u.z - rel.z * u.x);
        if (aside > std::max(a.width, b.width) * 0.5f + 0.75f) return false;
        const float above = rel.y - (b.centre.y - a.centre.y) * std::clamp(t / std::max(len, 1e-4f), 0.0f, 1.0f);
        if (above < -0.5f || above > 2.5f) return false;
        at = a.along + t;
        return true;
    };
    auto search = [&](int ci, int from, int to) {
        const int segments = static_cast<int>(road_[static_cast<size_t>(ci)].nodes.size()) - 1;
        float bestAside = 1e9f;
        bool found = false;
        for (int k = std::max(0, from); k < std::min(segments, to); ++k) {
            float aside = 0.0f, at = 0.0f;
            if (fits(ci, k, aside, at) && aside < bestAside) {
                bestAside = aside;
                chain = ci;
                along = at;
                onNode_ = k;
                found = true;
            }
        }
        return found;
    };
    // Where it was found last, a little on; then anywhere on the road read so far.
    if (onChain_ >= 0 && search(onChain_, onNode_ - 2, onNode_ + 12)) return true;
    for (int ci = 0; ci < static_cast<int>(road_.size()); ++ci) {
        if (search(ci, 0, 1 << 30)) {
            onChain_ = ci;
            return true;
        }
    }
    onChain_ = -1;
    if (lastStart_ >= 0 && frame_ - lastStart_ < kStartEvery) return false;
    lastStart_ = frame_;
    Vector3 centre;
    float width = 0.0f;
    if (!RoadCentre(pos, Vector3::Cross(Vector3::up(), flatFwd).Normalized(), Vector3::down(), 9.0f, centre, &width))
        return false;
    RoadChain c;
    c.nodes.push_back({centre, width, 0.0f});
    c.heading = flatFwd;
    road_.push_back(std::move(c));
    chain = onChain_ = static_cast<int>(road_.size()) - 1;
    onNode_ = 0;
    along = 0.0f;
    return true;
}

float CareerAutopilot::TakeOffSpeed(float distance, float drop, float lipAngle, float gravity) {
    // y(x) = x·tanθ − g·x² / (2·v²·cos²θ) = −drop, solved for v.
    const float a = lipAngle * Mathf::Deg2Rad;
    const float c = std::cos(a);
    const float rise = distance * std::tan(a) + drop;
    if (distance <= 0.0f || rise <= 0.01f) return 0.0f;
    return std::sqrt(gravity * distance * distance / (2.0f * c * c * rise));
}

bool CareerAutopilot::NextJump(const Vector3& pos, const Vector3& flatFwd, float& lipSpeed, float& distance) {
    if (!jumpsFound_) {
        // The level is open by the time the ride starts; its kickers stay where they are.
        jumpsFound_ = true;
        for (JumpMarker* j : FindObjectsOfType<JumpMarker>()) jumps_.push_back(j);
    }
    const JumpMarker* best = nullptr;
    distance = 1e9f;
    Vector3 right = Vector3::Cross(Vector3::up(), flatFwd).Normalized();
    for (const Ref<JumpMarker>& j : jumps_) {
        if (!j) continue;
        Transform* t = j->transform();
        Vector3 rel = t->position() - pos;
        float along = Vector3::Dot(rel, flatFwd);
        Vector3 f = t->forward();
        f.y = 0;
        // Ahead on the road and facing the same way: a kicker this run-up leads to.
        if (along < -1.0f || along > kJumpSight || std::fabs(rel.y) > 15.0f) continue;
        if (std::fabs(Vector3::Dot(rel, right)) > 6.0f + along * 0.15f) continue;
        if (Vector3::Dot(f.Normalized(), flatFwd) < 0.7f) continue;
        if (along < distance) {
            distance = along;
            best = j;
        }
    }
    if (!best) return false;
    float mass = 1500.0f;
    if (Rigidbody* rb = bike ? bike->GetComponent<Rigidbody>() : nullptr) mass = std::max(rb->mass, 1.0f);
    // A scripted flip switches the bike's controller off, and its push with it.
    const float g = std::fabs(Physics::gravity.y) + (best->flip ? 0.0f : kAirPush / mass);
    const float land = best->gap + std::clamp(best->landing * kLandShare, kLandMin, kLandMax);
    lipSpeed = TakeOffSpeed(land, best->drop, best->lipAngle, g) * jumpSpeedScale;
    return true;
}

void CareerAutopilot::DriveSpeed(BikeControl& b, float limitMs, float angleOff) {
    const float v = b.speed / kDisplayPerMs;
    bool jump = jumpLipMs_ > 0.0f;
    float limit = limitMs;
    bool wantMore = false;  // short of what the next jump needs
    if (jump) {
        // No faster than the gap takes, planning the braking to the lip; no slower either.
        float hi = jumpLipMs_ * (1.0f + kJumpSlack);
        float reaction = v * 0.3f;
        limit = std::min(limit, std::sqrt(hi * hi + 2.0f * brakeDecel * std::max(0.0f, jumpDistance_ - reaction)));
        // Up the kicker itself its curve reads as a dip to slow for; there the gap's speed stands.
        if (jumpDistance_ < kKickerReach) limit = std::max(limit, hi);
        wantMore = v < jumpLipMs_;
    }
    speedLimit = limit * kDisplayPerMs;
    jumpSpeed = jump ? jumpLipMs_ * kDisplayPerMs : 0.0f;
    if (v < limit) {
        b.accelFwd = 1.0f;
        b.accelBack = 0.0f;
    } else if (v > limit + 1.5f) {
        b.accelFwd = 0.0f;
        b.accelBack = -1.0f;
    } else {
        b.accelFwd = 0.0f;
        b.accelBack = 0.0f;
    }
    // The nitro: for a run-up that is short of speed, and on open road when no kicker ahead
    // needs it saved.
    bool straight = std::fabs(angleOff) < 6.0f;
    bool forJump = jump && wantMore && jumpDistance_ > 2.0f;
    bool open = !jump && v < limit - 3.0f;
    b.shift = useNitro && straight && b.accelFwd > 0.0f && b.speed > 20.0f && (forJump || open);
}

Vector3 CareerAutopilot::PastPresses(const Vector3& pos, const Vector3& flatFwd, const Vector3& aim) {
    if (!obstaclesFound_) {
        // The level is open by the time the ride starts; its presses stay where they are.
        obstaclesFound_ = true;
        for (Floating* f : FindObjectsOfType<Floating>())
            if (f->GetComponent<Collider>()) obstacles_.push_back({f->transform()->position(), f->transform(), 2.3f});
    }
    Vector3 right = Vector3::Cross(Vector3::up(), flatFwd).Normalized();
    for (const Obstacle& o : obstacles_) {
        Vector3 at = o.moving ? o.moving->position() : o.position;
        Vector3 rel = at - pos;
        float along = Vector3::Dot(rel, flatFwd);
        if (along < -3.0f || along > 45.0f || std::fabs(rel.y) > 8.0f) continue;
        // Which half of the road it takes, seen from the middle of the road ahead.
        float side = Vector3::Dot(at - aim, right);
        if (std::fabs(side) > 6.0f) continue;
        return aim - right * (side > 0.05f ? o.clearance : -o.clearance);
    }
    return aim;
}

bool CareerAutopilot::LoopAhead(const Vector3& pos, const Vector3& flatFwd, float look, Vector3& aim) {
    if (!loopsFound_) {
        // A loop's deck is named after the piece ("loop_L12") and ridden on one box per stretch.
        loopsFound_ = true;
        for (BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
            Transform* deck = box->transform()->parent();
            if (!deck || deck->gameObject()->name.rfind("loop_", 0) != 0 || box->gameObject()->name != "Box0") continue;
            loops_.push_back({deck, box->transform()});
        }
    }
    for (const Loop& l : loops_) {
        Transform* entry = l.entry;
        if (!entry) continue;
        Vector3 along = entry->forward();
        along.y = 0;
        if (along.SqrMagnitude() < 1e-6f) continue;
        along = along.Normalized();
        Vector3 rel = entry->position() - pos;
        float ahead = Vector3::Dot(rel, along);
        float aside = Vector3::Dot(rel, Vector3::Cross(Vector3::up(), along).Normalized());
        // Within reach, on the entry's line and heading into it.
        if (ahead < 0.0f || ahead > kLoopReach || std::fabs(aside) > 5.0f || std::fabs(rel.y) > 6.0f) continue;
        if (Vector3::Dot(flatFwd, along) < std::cos(40.0f * Mathf::Deg2Rad)) continue;
        aim = entry->position() + along * (look - ahead);
        return true;
    }
    return false;
}

bool CareerAutopilot::OnLoop(const BikeControl& b) const {
    for (const WheelComponent& w : b.wheels) {
        WheelHit hit;
        if (!w.collider || !w.collider->GetGroundHit(hit) || !hit.collider) continue;
        Transform* deck = hit.collider->transform()->parent();
        for (const Loop& l : loops_)
            if (deck && l.deck.get() == deck) return true;
    }
    return false;
}

void CareerAutopilot::Update() {
    if (!bike) bike = GetComponent<BikeControl>();
    BikeControl* b = bike;
    if (!b) return;
    // The autopilot rides with the on-screen controls, whatever the saved control choice.
    b->controlMode = ControlMode::touch;
    GameControllerScript* gc = GameControllerScript::Instance;
    if (!gc || gc->currentState != GameState::isGamePlay || !b->enabled) {
        Release(*b);
        return;
    }

    ++frame_;
    Transform* self = b->transform();
    Vector3 pos = self->position();
    Vector3 fwd = self->forward();
    Vector3 up = self->up();
    stuckFor = b->speed < 4.0f ? stuckFor + Time::deltaTime : 0.0f;

    if (!b->grounded) {
        // In the air: wheels straight, engine on so it lands driving.
        b->steerAmount = 0.0f;
        b->accelFwd = 0.6f;
        b->accelBack = 0.0f;
        b->shift = false;
        return;
    }
    if (up.y < 0.8f || OnLoop(*b)) {
        // Round a loop: keep to the middle of the deck in the bike's own frame, full power.
        Vector3 centre;
        Vector3 right = self->right();
        if (RoadCentre(pos + fwd * 3.0f, right, -up, 5.0f, centre)) {
            float off = Vector3::Dot(centre - pos, right);
            b->steerAmount = Mathf::Clamp(off * 0.25f, -0.6f, 0.6f);
        } else {
            b->steerAmount = 0.0f;
        }
        b->accelFwd = 1.0f;
        b->accelBack = 0.0f;
        b->shift = useNitro;
        return;
    }

    Vector3 target = pos + fwd * 50.0f;
    if (!arrow_) arrow_ = FindObjectOfType<lookAtDest>();
    if (lookAtDest* arrow = arrow_; arrow && arrow->Target) target = arrow->Target->position();

    // Follow the road ahead the way a rider's eye does: probe its middle every few metres, each
    // probe along the heading the road took since the last one.
    Vector3 heading = Vector3{fwd.x, 0, fwd.z}.Normalized();
    Vector3 flatFwd = heading;
    float speedMs = b->speed / kDisplayPerMs;
    float look = Mathf::Clamp(speedMs * 0.6f, 7.0f, 18.0f);
    // Probes further apart at speed: the road must be read as far ahead as braking takes.
    const float kStep = Mathf::Clamp(speedMs * 0.25f, 6.0f, 12.0f);
    Vector3 from = pos;
    Vector3 aim = pos + heading * look;
    float travelled = 0.0f;
    float bends[8] = {};     // degrees the road turns over each stretch between probes
    float lastGrade = 0.0f;  // radians the stretch before climbs
    bool formChanged = false;
    bool aimSet = false;
    probes_.clear();
    // The road's middle every kStep metres on from where the bike is on the road read so far,
    // read further where it does not yet reach; fans of rays from the bike only off that road.
    int chain = -1;
    float onAlong = 0.0f;
    const bool known = OnRoad(pos, flatFwd, chain, onAlong);
    if (known) ReadOn(road_[static_cast<size_t>(chain)], onAlong + kStep * 8.0f + kNodeStep);
    for (int i = 0; i < 8; ++i) {
        Vector3 right = Vector3::Cross(Vector3::up(), heading).Normalized();
        Vector3 centre;
        float width = 0.0f;
        if (known ? !PointOn(road_[static_cast<size_t>(chain)], onAlong + kStep * static_cast<float>(i + 1), centre,
                             width)
                  : !RoadCentre(from + heading * kStep, right, Vector3::down(), 9.0f, centre, &width))
            break;
        Vector3 d = centre - from;
        // The deck rears up ahead, or changes its form (a loop's entry, a half-pipe's walls, a
        // beam): what the rays read past it is not the road's line. Up to it no faster than
        // the suspension takes a loop's turn upwards (a beam counts for its width).
        // The aim still follows what the rays find there.
        const float entryMs = loopEntrySpeed / kDisplayPerMs;
        if (!formChanged &&
            (d.y > 0.45f * kStep || (!probes_.empty() && std::fabs(width - probes_.back().width) > 1.5f))) {
            probes_.push_back({travelled + kStep, entryMs * entryMs / cornerGrip, width});
            formChanged = true;
        }
        const float rise = d.y;
        d.y = 0;
        if (d.Magnitude() < 0.5f) break;
        Vector3 next = d.Normalized();
        float bend = Vector3::SignedAngle(heading, next, Vector3::up());
        travelled += kStep;
        // The bend over the last three stretches between road middles (the first stretch starts
        // at the bike, wherever it is on the deck, and says nothing about the road).
        float radius = 1e9f;
        if (i >= 1) {
            bends[i] = bend;
            int first = std::max(1, i - 2);
            float turn = 0.0f;
            for (int k = first; k <= i; ++k) turn += bends[k];
            float over = static_cast<float>(i - first + 1) * kStep;
            turn = std::fabs(turn);
            if (turn > 2.0f) radius = over / (turn * Mathf::Deg2Rad);
        }
        // Over a crest the wheels leave the deck once v²/R passes gravity: a crest counts as a
        // bend that grip is gravity for.
        // (The first stretch starts at the bike's body, above the deck.)
        float grade = std::atan2(rise, kStep);
        if (i >= 2 && lastGrade - grade > 0.03f) {
            float crest = kStep / (lastGrade - grade) * cornerGrip / std::fabs(Physics::gravity.y);
            radius = std::min(radius, crest * crestSlack);
        }
        // Into a dip or up a kicker the suspension takes `dipPull` before the body hits the deck.
        if (i >= 2 && grade - lastGrade > 0.03f)
            radius = std::min(radius, kStep / (grade - lastGrade) * dipPull / cornerGrip);
        lastGrade = grade;
        if (!formChanged) probes_.push_back({travelled, radius, width});
        if (!aimSet && travelled >= look) {
            aim = centre;
            aimSet = true;
        }
        heading = next;
        from = centre;
    }
    if (!aimSet && travelled > 0) aim = from;
    // The gate itself when it is close and ahead: checkpoints stand across the road.
    Vector3 toTarget = target - pos;
    toTarget.y = 0;
    if (toTarget.Magnitude() < look && std::fabs(Vector3::SignedAngle(flatFwd, toTarget, Vector3::up())) < 35.0f)
        aim = target;
    aim = PastPresses(pos, flatFwd, aim);
    // A loop ahead is ridden straight in and flat out: to the probes its exit deck, beside the
    // entry, reads as a bend to slow for.
    const bool loopAhead = LoopAhead(pos, flatFwd, look, aim);
    aimPoint = aim;

    Vector3 toAim = aim - pos;
    toAim.y = 0;
    float angle = Vector3::SignedAngle(flatFwd, toAim, Vector3::up());
    b->steerAmount = Mathf::Clamp(angle * steerGain, -1.0f, 1.0f);

    // As fast as every bend and beam in sight allows, braking in time for each.
    float limit = cruiseSpeed / kDisplayPerMs;
    const float reaction = speedMs * 0.3f;
    for (const Probe& p : probes_) {
        float v = std::sqrt(cornerGrip * p.radius);
        if (p.width < narrowDeck) v = std::min(v, beamSpeed / kDisplayPerMs);
        limit = std::min(limit, std::sqrt(v * v + 2.0f * brakeDecel * std::max(0.0f, p.along - reaction)));
    }
    if (!NextJump(pos, flatFwd, jumpLipMs_, jumpDistance_)) jumpLipMs_ = 0.0f, jumpDistance_ = 1e9f;
    DriveSpeed(*b, limit, angle);
    if (loopAhead) {
        speedLimit = cruiseSpeed;
        b->accelFwd = 1.0f;
        b->accelBack = 0.0f;
        b->shift = useNitro && b->speed > 20.0f && std::fabs(angle) < 10.0f;
    }

    // Wedged against something: the reset key, as a player would press it.
    if (stuckFor > 4.0f) {
        stuckFor = 0.0f;
        if (carReset* reset = carReset::Instance) reset->ResetCar();
    }
}

}  // namespace nr
