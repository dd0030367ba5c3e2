#include "bike/Nitro.h"

#include "platform/math/Mathf.h"

namespace nr {

Nitro::Bar Nitro::Pass(State& s, bool held, int gear, float speed, float fillSpeed, float dt) {
    if (held && gear >= kMinGear && speed > kMinSpeed && s.armed && s.ready) {
        s.burning = true;
        if (s.reserve == 0.0f) s.armed = false;
        s.reserve = Mathf::MoveTowards(s.reserve, 0.0f, dt * kBurnRate);
        if (s.bar > 0.0f) {
            s.bar = Mathf::Clamp(s.bar - fillSpeed * dt / kBarSeconds, 0.0f, 1.0f);
            return Bar::Burned;
        }
        s.ready = false;  // emptied: no more until the button is let go and the bar refills
        return Bar::Unchanged;
    }
    s.burning = false;
    if (s.reserve > kRearmAbove) s.armed = true;
    s.reserve = Mathf::MoveTowards(s.reserve, kFullReserve, dt * kRestRate);
    if (held) {
        s.ready = s.bar > 0.0f;  // a held button does not refill the bar
        return Bar::Unchanged;
    }
    s.ready = true;
    if (s.shown < 1.0f) {
        s.shown = Mathf::Clamp(s.shown + fillSpeed * dt / kBarSeconds, 0.0f, 1.0f);
        s.bar = s.shown;
        return Bar::Refilled;
    }
    return Bar::Unchanged;
}

}  // namespace nr
