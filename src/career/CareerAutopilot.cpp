#include "career/CareerAutopilot.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "bike/BikeMath.h"
#include "career/GameControllerScript.h"
#include "career/carReset.h"
#include "career/lookAtDest.h"
#include "career/scenery/Floating.h"
#include "platform/math/Mathf.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace nr {

namespace {
constexpr float kDisplayPerMs = BikeMath::kSpeedFactor;  // the bike's speed readout per m/s
constexpr float kLateralGrip = 5.5f;                     // m/s² the autopilot allows in a curve
}  // namespace

void CareerAutopilot::Reflect(TypeBuilder<CareerAutopilot>& t) {
    t.Field("bike", &CareerAutopilot::bike);
    t.Field("cruiseSpeed", &CareerAutopilot::cruiseSpeed);
    t.Field("steerGain", &CareerAutopilot::steerGain);
    t.Field("aimPoint", &CareerAutopilot::aimPoint);
    t.Field("speedLimit", &CareerAutopilot::speedLimit);
    t.Field("stuckFor", &CareerAutopilot::stuckFor);
}

void CareerAutopilot::Release(BikeControl& b) {
    b.accelFwd = 0.0f;
    b.accelBack = 0.0f;
    b.steerAmount = 0.0f;
    b.shift = false;
}

bool CareerAutopilot::RoadCentre(const Vector3& probe, const Vector3& right, const Vector3& down, float halfWidth,
                                 Vector3& centre) const {
    static const int mask = static_cast<int>(ProjectSettings::Get().GetMask({"Ground"}));
    constexpr int kRays = 17;
    const float step = 2.0f * halfWidth / (kRays - 1);  // m between rays across the road
    bool hit[kRays];
    float depth[kRays];
    for (int i = 0; i < kRays; ++i) {
        float side = (static_cast<float>(i) - (kRays - 1) / 2.0f) * step;
        RaycastHit h;
        hit[i] =
            Physics::Raycast(probe + right * side - down * 4.0f, down, h, 10.0f, mask, QueryTriggerInteraction::Ignore);
        depth[i] = hit[i] ? h.distance : 0.0f;
    }
    // The run of hits nearest the middle ray.
    int best = -1;
    for (int d = 0; d <= kRays / 2 && best < 0; ++d) {
        if (hit[kRays / 2 - d]) best = kRays / 2 - d;
        else if (hit[kRays / 2 + d]) best = kRays / 2 + d;
    }
    if (best < 0) return false;
    int lo = best, hi = best;
    while (lo > 0 && hit[lo - 1]) --lo;
    while (hi < kRays - 1 && hit[hi + 1]) ++hi;
    float mid = (static_cast<float>(lo + hi) / 2.0f - (kRays - 1) / 2.0f) * step;
    centre = probe + right * mid + down * (depth[(lo + hi) / 2] - 4.0f);
    return true;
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
    if (up.y < 0.8f) {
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
        b->shift = true;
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
    constexpr float kStep = 6.0f;
    Vector3 from = pos;
    Vector3 aim = pos + heading * look;
    float travelled = 0.0f, turned = 0.0f, tightest = 1e9f;
    bool aimSet = false;
    for (int i = 0; i < 8; ++i) {
        Vector3 right = Vector3::Cross(Vector3::up(), heading).Normalized();
        Vector3 centre;
        if (!RoadCentre(from + heading * kStep, right, Vector3::down(), 9.0f, centre)) break;
        Vector3 d = centre - from;
        d.y = 0;
        if (d.Magnitude() < 0.5f) break;
        Vector3 next = d.Normalized();
        float bend = std::fabs(Vector3::SignedAngle(heading, next, Vector3::up()));
        turned += bend;
        travelled += kStep;
        if (bend > 0.5f) tightest = std::min(tightest, kStep / (bend * Mathf::Deg2Rad));
        heading = next;
        from = centre;
        if (!aimSet && travelled >= look) {
            aim = centre;
            aimSet = true;
        }
    }
    if (!aimSet && travelled > 0) aim = from;
    // The gate itself when it is close and ahead: checkpoints stand across the road.
    Vector3 toTarget = target - pos;
    toTarget.y = 0;
    if (toTarget.Magnitude() < look && std::fabs(Vector3::SignedAngle(flatFwd, toTarget, Vector3::up())) < 35.0f)
        aim = target;
    aim = PastPresses(pos, flatFwd, aim);
    aimPoint = aim;

    Vector3 toAim = aim - pos;
    toAim.y = 0;
    float angle = Vector3::SignedAngle(flatFwd, toAim, Vector3::up());
    b->steerAmount = Mathf::Clamp(angle * steerGain, -1.0f, 1.0f);

    // As fast as the tightest bend in sight allows.
    float radius = travelled > 0 ? std::min(tightest, travelled / std::max(turned * Mathf::Deg2Rad, 1e-3f)) : 1e9f;
    speedLimit = std::clamp(std::sqrt(kLateralGrip * radius) * kDisplayPerMs, 40.0f, cruiseSpeed);
    if (b->speed < speedLimit) {
        b->accelFwd = 1.0f;
        b->accelBack = 0.0f;
    } else if (b->speed > speedLimit + 10.0f) {
        b->accelFwd = 0.0f;
        b->accelBack = -1.0f;
    } else {
        b->accelFwd = 0.0f;
        b->accelBack = 0.0f;
    }
    b->shift = b->speed > 20.0f && b->speed < speedLimit - 10.0f && std::fabs(angle) < 6.0f;

    // Wedged against something: the reset key, as a player would press it.
    if (stuckFor > 4.0f) {
        stuckFor = 0.0f;
        if (carReset* reset = carReset::Instance) reset->ResetCar();
    }
}

}  // namespace nr
