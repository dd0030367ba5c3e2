#include "career/glider/ThrustEngine.h"

#include "platform/object/Debug.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace nr {

void ThrustEngine::Reflect(TypeBuilder<ThrustEngine>& t) {
    t.Field("maxPower", &ThrustEngine::maxPower);
    t.Field("currentPowerPercentage", &ThrustEngine::currentPowerPercentage);
    t.Field("hoverMode", &ThrustEngine::hoverMode);
    t.Field("hoverDistance", &ThrustEngine::hoverDistance);
    t.Field("hoverSafeRange", &ThrustEngine::hoverSafeRange);
    t.Field("boundObject", &ThrustEngine::boundObject);
    t.Field("thruster", &ThrustEngine::thruster);
    t.Field("forceDisableThruster", &ThrustEngine::forceDisableThruster);
    t.Field("lastHoverPerc", &ThrustEngine::lastHoverPerc);
}

void ThrustEngine::Bind() {
    bound_ = true;
    if (Rigidbody* b = boundObject) thruster = b;
    else if (auto* own = GetComponent<Rigidbody>()) thruster = own;
    if (!thruster) {
        forceDisableThruster = true;
        Debug::LogWarning("ThrustEngine on " + gameObject()->name + ": no rigid body to push; the engine is idle");
        return;
    }
    if (hoverMode) {
        Rigidbody* b = thruster;
        b->drag = b->mass / 10.0f;
        b->angularDrag = b->mass / 10.0f;
    }
}

void ThrustEngine::Start() {
    if (!bound_) Bind();
}

void ThrustEngine::FixedUpdate() {
    if (!bound_) Bind();
    Rigidbody* body = thruster;
    if (!enabled || forceDisableThruster || !body) return;
    Vector3 at = transform()->position();
    if (!hoverMode) {
        body->AddForceAtPosition(transform()->up() * (maxPower * currentPowerPercentage), at, ForceMode::Force);
        return;
    }
    RaycastHit hit;
    if (!Physics::Raycast(at, Vector3::down(), hit, hoverDistance + hoverSafeRange)) return;
    if (hit.distance >= hoverDistance) return;
    float speed = body->velocity().Magnitude();
    float factor = lastHoverPerc;
    if (speed > 0.5f) {
        factor = speed / 50.0f;
        lastHoverPerc = factor;
    }
    body->AddForceAtPosition(Vector3::up() * (maxPower * factor), at, ForceMode::Acceleration);
}

}  // namespace nr
