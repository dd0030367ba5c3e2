/*
 * Drives the exhaust flame's length and glow from the bike's throttle and nitro state. Start finds
 * the bike once; each LateUpdate then builds a flicker value, asks LengthFor for a target, eases
 * the current length towards it and applies the result to the scale and material.
 */
#include "bike/ExhaustFlame.h"

#include <cmath>

#include "bike/BikeControl.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/Time.h"
#include "platform/render/Renderer.h"

namespace nr {

void ExhaustFlame::Reflect(TypeBuilder<ExhaustFlame>& t) {
    t.Field("idleLength", &ExhaustFlame::idleLength);
    t.Field("throttleLength", &ExhaustFlame::throttleLength);
    t.Field("nitroLength", &ExhaustFlame::nitroLength);
    t.Field("flicker", &ExhaustFlame::flicker);
    t.Field("throttleGlow", &ExhaustFlame::throttleGlow);
    t.Field("nitroGlow", &ExhaustFlame::nitroGlow);
}

// Nitro replaces the throttle length rather than adding to it. With the defaults, half throttle
// gives 0.4, and a wobble of 1 lengthens that to 0.5.
float ExhaustFlame::LengthFor(float throttle, bool nitro, float wobble) const {
    float base = nitro ? nitroLength : idleLength + (throttleLength - idleLength) * Mathf::Clamp01(throttle);
    return std::fmax(0.0f, base * (1.0f + flicker * Mathf::Clamp(wobble, -1.0f, 1.0f)));
}

void ExhaustFlame::Start() { bike_ = GetComponentInParent<BikeControl>(); }

void ExhaustFlame::LateUpdate() {
    if (!bike_) return;
    const float dt = Time::deltaTime;
    phase_ += dt * 41.0f;
    // The weights 0.6 and 0.4 add up to 1, so the sum stays within -1..1; the uneven frequencies
    // keep the flicker from looking regular.
    float wobble = 0.6f * std::sin(phase_) + 0.4f * std::sin(phase_ * 2.7f + 1.3f);
    bool nitro = bike_->shifting && !bike_->crash;
    float throttle = bike_->crash ? 0.0f : std::fmax(0.0f, bike_->accel);
    float want = LengthFor(throttle, nitro, wobble);
    // Quick to light, a touch slower to die.
    float rate = want > length_ ? 30.0f : 12.0f;
    // At 60 frames per second this closes half the gap when growing and a fifth when shrinking.
    // The clamp stops a long frame from overshooting.
    length_ += (want - length_) * Mathf::Clamp01(rate * dt);
    bool show = length_ > 0.02f;
    // The children are switched, not this object, so this update keeps running and can light the
    // flame again.
    for (Transform* c : transform()->children())
        if (c->gameObject()->activeSelf() != show) c->gameObject()->SetActive(show);
    if (!show) return;
    Vector3 s = transform()->localScale();
    transform()->SetLocalScale({s.x, s.y, length_});
    if (Renderer* r = GetComponentInChildren<Renderer>()) {
        MaterialPtr m = r->material();
        Color glow = nitro ? nitroGlow : throttleGlow;
        if (m && !(m->emission == glow)) m->emission = glow;
    }
}

}  // namespace nr
