#include "bike/BikeCrashSensor.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/WheelCollider.h"

namespace nr {

void BikeCrashSensor::Reflect(TypeBuilder<BikeCrashSensor>& t) {
    t.Field("hardHitSpeed", &BikeCrashSensor::hardHitSpeed);
    t.Field("tippedUp", &BikeCrashSensor::tippedUp);
    t.Field("tippedSeconds", &BikeCrashSensor::tippedSeconds);
    t.Field("tippedFor", &BikeCrashSensor::tippedFor);
    t.Field("landingAngle", &BikeCrashSensor::landingAngle);
    t.Field("landingAirTime", &BikeCrashSensor::landingAirTime);
    t.Field("airFor", &BikeCrashSensor::airFor);
    t.Field("lastLanding", &BikeCrashSensor::lastLanding);
    t.Field("lastImpact", &BikeCrashSensor::lastImpact);
}

void BikeCrashSensor::Awake() { bike_ = GetComponent<BikeControl>(); }

void BikeCrashSensor::FixedUpdate() {
    if (!bike_ || !bike_->isActiveAndEnabled() || bike_->crash) {
        tippedFor = airFor = 0.0f;
        return;
    }
    // Scripted flips turn the bike over on purpose.
    if (bike_->IsCareerModeControl && bike_->InFlip) {
        tippedFor = airFor = 0.0f;
        return;
    }
    CheckLanding();
    if (bike_->crash) return;
    bool tipped = transform()->up().y < tippedUp && !bike_->grounded;
    tippedFor = tipped ? tippedFor + Time::fixedDeltaTime : 0.0f;
    if (tippedFor >= tippedSeconds) {
        bike_->crash = true;
        tippedFor = 0.0f;
    }
}

void BikeCrashSensor::CheckLanding() {
    // The first wheel down after a flight says how the bike came down: square to the ground it
    // touches (a clean landing, on a slope too) or pitched well off it.
    float worst = -1.0f;
    for (const WheelComponent& w : bike_->wheels) {
        WheelHit hit;
        if (w.collider && w.collider->enabled && w.collider->GetGroundHit(hit))
            worst = std::max(worst, Vector3::Angle(transform()->up(), hit.normal));
    }
    if (worst < 0.0f) {
        airFor += Time::fixedDeltaTime;
        return;
    }
    if (airFor >= landingAirTime) {
        lastLanding = worst;
        if (worst > landingAngle) bike_->crash = true;
    }
    airFor = 0.0f;
}

void BikeCrashSensor::OnCollisionEnter(const Collision& c) {
    if (!bike_ || !bike_->isActiveAndEnabled() || bike_->crash) return;
    if (bike_->IsCareerModeControl && bike_->InFlip) return;
    for (const ContactPoint& p : c.contacts) {
        // Only the body's own colliders count; the visual wheels' spheres are off while riding.
        if (p.thisCollider && p.thisCollider->gameObject() != gameObject()) continue;
        float impact = std::fabs(Vector3::Dot(c.relativeVelocity, p.normal));
        if (impact > lastImpact) lastImpact = impact;
        if (impact >= hardHitSpeed) {
            bike_->crash = true;
            return;
        }
    }
}

}  // namespace nr
