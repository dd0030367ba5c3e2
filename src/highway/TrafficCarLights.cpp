/*
 * Derives a car's lamps from how far it moved between fixed steps. The fixed step turns
 * displacement into forward speed and, on a sharp enough drop, refills the brake timer; the late
 * update then switches the lamp objects to match the timer and the theme.
 */
#include "highway/TrafficCarLights.h"

#include <algorithm>
#include <cmath>

#include "highway/HighwayThemeSky.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"

namespace nr {

void TrafficCarLights::Reflect(TypeBuilder<TrafficCarLights>& t) {
    t.Field("BrakeLights", &TrafficCarLights::BrakeLights);
    t.Field("Headlights", &TrafficCarLights::Headlights);
    t.Field("Sky", &TrafficCarLights::Sky);
    t.Field("night", &TrafficCarLights::night);
    t.Field("brakeDeceleration", &TrafficCarLights::brakeDeceleration);
    t.Field("brakeHold", &TrafficCarLights::brakeHold);
    t.Field("teleportDistance", &TrafficCarLights::teleportDistance);
    t.Field("brakeTimer", &TrafficCarLights::brakeTimer);
    t.Field("forwardSpeed", &TrafficCarLights::forwardSpeed);
}

bool TrafficCarLights::IsNight() const {
    if (const HighwayThemeSky* sky = Sky) return sky->shownTheme() == InfinteModeTracksType::City;
    return night;
}

void TrafficCarLights::Start() {
    if (!Sky) Sky = gameObject()->world()->FindObjectOfType<HighwayThemeSky>();
    last_ = transform()->position();
    started_ = true;
    // Sets the lamps at once; the started flag must already be up, or this call would return
    // without doing anything.
    LateUpdate();
}

void TrafficCarLights::FixedUpdate() {
    const float dt = Time::fixedDeltaTime;
    const Vector3 p = transform()->position();
    const Vector3 moved = p - last_;
    // Stored before the early returns, so after a jump the next step measures from the new place.
    last_ = p;
    if (dt <= 0.0f) return;
    if (moved.Magnitude() > teleportDistance) {
        // Placed or shifted with the world (the floating origin): not a change of speed.
        measured_ = false;
        return;
    }
    // Only movement along the car's own axis counts, so sliding sideways into another lane is not
    // read as speed.
    const float v = Vector3::Dot(moved, transform()->forward()) / dt;
    // Falling from 20 to 19.9 m/s in a 0.02 s step is 5 m/s², above the default 1.5, so the timer
    // refills to 1.2 s. The first speed after a start or a jump has nothing valid to be compared
    // with.
    if (measured_ && (forwardSpeed - v) / dt >= brakeDeceleration) brakeTimer = brakeHold;
    else if (brakeTimer > 0.0f) brakeTimer = std::max(0.0f, brakeTimer - dt);
    forwardSpeed = v;
    measured_ = true;
}

void TrafficCarLights::LateUpdate() {
    if (!started_) return;
    if (GameObject* b = BrakeLights; b && b->activeSelf() != IsBraking()) b->SetActive(IsBraking());
    const bool on = IsNight();
    if (GameObject* h = Headlights; h && h->activeSelf() != on) h->SetActive(on);
}

}  // namespace nr
