#include "career/CareerAutopilot.h"

#include <cmath>

#include "bike/BikeCamera.h"
#include "bike/BikeControl.h"
#include "career/GameControllerScript.h"
#include "career/carReset.h"
#include "career/lookAtDest.h"
#include "platform/math/Mathf.h"
#include "platform/object/ProjectSettings.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace nr {

void CareerAutopilot::Reflect(TypeBuilder<CareerAutopilot>& t) {
    t.Field("bike", &CareerAutopilot::bike);
    t.Field("cruiseSpeed", &CareerAutopilot::cruiseSpeed);
    t.Field("turnSpeed", &CareerAutopilot::turnSpeed);
    t.Field("steerGain", &CareerAutopilot::steerGain);
    t.Field("aimPoint", &CareerAutopilot::aimPoint);
    t.Field("stuckFor", &CareerAutopilot::stuckFor);
}

void CareerAutopilot::Release(BikeControl& b) {
    b.accelFwd = 0.0f;
    b.accelBack = 0.0f;
    b.steerAmount = 0.0f;
    b.shift = false;
}

// The middle of the road `distance` ahead of `from` along `dir`: rays straight down across the
// heading, the run of hits nearest the centre line. False when no ray finds road.
bool CareerAutopilot::RoadAhead(const Vector3& from, const Vector3& dir, float distance, Vector3& centre) const {
    static const int mask = static_cast<int>(ProjectSettings::Get().GetMask({"Ground"}));
    Vector3 right = Vector3::Cross(Vector3::up(), dir).Normalized();
    Vector3 probe = from + dir * distance;
    constexpr int kRays = 17;
    constexpr float kStep = 1.5f;  // m between rays across the road
    bool hit[kRays];
    for (int i = 0; i < kRays; ++i) {
        float side = (static_cast<float>(i) - (kRays - 1) / 2.0f) * kStep;
        hit[i] = Physics::Raycast(probe + right * side + Vector3::up() * 6.0f, Vector3::down(), 14.0f, mask,
                                  QueryTriggerInteraction::Ignore);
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
    float mid = ((static_cast<float>(lo + hi)) / 2.0f - (kRays - 1) / 2.0f) * kStep;
    centre = probe + right * mid;
    return true;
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
    // Upside down in a loop or turning in the air: hold on straight and keep the power on.
    if (self->up().y < 0.8f || !b->grounded) {
        b->steerAmount = 0.0f;
        b->accelFwd = self->up().y < 0.8f ? 1.0f : 0.6f;
        b->accelBack = 0.0f;
        b->shift = false;
        stuckFor = 0.0f;
        return;
    }

    Vector3 target = pos + fwd * 50.0f;
    if (!arrow_) arrow_ = FindObjectOfType<lookAtDest>();
    if (lookAtDest* arrow = arrow_; arrow && arrow->Target) target = arrow->Target->position();
    Vector3 toTarget = target - pos;
    toTarget.y = 0;
    float targetDistance = toTarget.Magnitude();
    Vector3 dir = targetDistance > 0.1f ? toTarget / targetDistance : Vector3{fwd.x, 0, fwd.z}.Normalized();

    float speedMs = b->speed / 2.7f;
    float look = Mathf::Clamp(speedMs * 0.7f, 8.0f, 22.0f);
    look = std::min(look, std::max(targetDistance, 4.0f));
    Vector3 centre;
    aimPoint = RoadAhead(pos, dir, look, centre) ? centre : pos + dir * look;
    // Near the target the target itself is the aim: checkpoints sit across the road.
    if (targetDistance < look) aimPoint = target;

    Vector3 toAim = aimPoint - pos;
    toAim.y = 0;
    Vector3 flatFwd{fwd.x, 0, fwd.z};
    float angle = Vector3::SignedAngle(flatFwd, toAim, Vector3::up());
    b->steerAmount = Mathf::Clamp(angle * steerGain, -1.0f, 1.0f);

    // Slower where the road ahead turns away from the heading.
    Vector3 farCentre;
    float bend = 0.0f;
    if (RoadAhead(pos, dir, look * 2.0f, farCentre)) {
        Vector3 toFar = farCentre - pos;
        toFar.y = 0;
        bend = std::fabs(Vector3::SignedAngle(flatFwd, toFar, Vector3::up()));
    }
    float wanted = std::fabs(angle) > 12.0f || bend > 10.0f ? turnSpeed : cruiseSpeed;
    if (b->speed < wanted) {
        b->accelFwd = 1.0f;
        b->accelBack = 0.0f;
    } else if (b->speed > wanted + 12.0f) {
        b->accelFwd = 0.0f;
        b->accelBack = -1.0f;
    } else {
        b->accelFwd = 0.0f;
        b->accelBack = 0.0f;
    }
    b->shift = b->speed > 30.0f && b->speed < wanted - 25.0f && std::fabs(angle) < 4.0f;

    // Wedged against something: the reset key, as a player would press it.
    stuckFor = b->speed < 4.0f ? stuckFor + Time::deltaTime : 0.0f;
    if (stuckFor > 4.0f) {
        stuckFor = 0.0f;
        if (carReset* reset = carReset::Instance) reset->ResetCar();
    }
}

}  // namespace nr
