#include "career/glider/GliderAutopilot.h"

#include <cmath>

#include "bike/BikeCamera.h"
#include "career/GameControllerScript.h"
#include "career/glider/GliderController.h"
#include "career/glider/GliderRing.h"
#include "career/lookAtDest.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody.h"

namespace nr {

void GliderAutopilot::Reflect(TypeBuilder<GliderAutopilot>& t) {
    t.Field("glider", &GliderAutopilot::glider);
    t.Field("steerGain", &GliderAutopilot::steerGain);
    t.Field("yawDamping", &GliderAutopilot::yawDamping);
    t.Field("lookahead", &GliderAutopilot::lookahead);
    t.Field("climbGain", &GliderAutopilot::climbGain);
    t.Field("aimPoint", &GliderAutopilot::aimPoint);
    t.Field("at", &GliderAutopilot::at);
    t.Field("steer", &GliderAutopilot::steer);
    t.Field("pitch", &GliderAutopilot::pitch);
}

void GliderAutopilot::PlanRoute(const Vector3& from) {
    route_ = {from};
    for (GliderRing* r : GliderRing::Ahead())
        if (r->transform()->InverseTransformPoint(from).z < -1.0f) route_.push_back(r->transform()->position());
    if (lookAtDest* arrow = FindObjectOfType<lookAtDest>(); arrow && arrow->Target)
        route_.push_back(arrow->Target->position());
    leg_ = 0;
}

Vector3 GliderAutopilot::Lookahead(const Vector3& pos) {
    auto flat = [](Vector3 v) { return Vector3{v.x, 0.0f, v.z}; };
    // Move on to the next leg once past the end of this one.
    float t = 0.0f;
    while (true) {
        Vector3 a = flat(route_[leg_]), d = flat(route_[leg_ + 1]) - a;
        float len2 = Vector3::Dot(d, d);
        t = len2 > 1e-4f ? Vector3::Dot(flat(pos) - a, d) / len2 : 1.0f;
        if (t < 1.0f || leg_ + 2 >= route_.size()) break;
        ++leg_;
    }
    // From the nearest point of this leg, `lookahead` metres on along the route.
    float left = lookahead;
    Vector3 from = Vector3::Lerp(route_[leg_], route_[leg_ + 1], Mathf::Clamp01(t));
    for (size_t i = leg_ + 1; i < route_.size(); ++i) {
        Vector3 step = flat(route_[i]) - flat(from);
        float len = step.Magnitude();
        if (len >= left) return from + (route_[i] - from) * (left / len);
        left -= len;
        from = route_[i];
    }
    return route_.back();
}

void GliderAutopilot::Update() {
    if (!glider) glider = GetComponent<GliderController>();
    GliderController* g = glider;
    GameControllerScript* gc = GameControllerScript::Instance;
    BikeCamera* cam = gc ? gc->cameraObj.get() : nullptr;
    if (!g || !cam || !g->started || !cam->isGlider) return;
    if (gc->currentState != GameState::isGamePlay) {
        if (flying_) {
            cam->BikeSteer(0.0f);
            cam->BikeAccelForward(0.0f);
        }
        flying_ = false;
        return;
    }
    Vector3 pos = transform()->position();
    at = pos;
    if (!flying_) PlanRoute(pos);
    flying_ = true;

    // The next ring, else the finish the guide arrow shows: its height is the one to make.
    // A ring already flown past (the glider is beyond its plane) is left: turning back for it
    // would only circle it.
    std::vector<GliderRing*> rings;
    for (GliderRing* r : GliderRing::Ahead())
        if (r->transform()->InverseTransformPoint(pos).z < -1.0f) rings.push_back(r);
    bool landing = rings.empty();
    Vector3 goal = landing ? (route_.empty() ? pos + transform()->forward() * 50.0f : route_.back())
                           : rings.front()->transform()->position();

    Vector3 vel;
    Vector3 spin;
    if (auto* rb = GetComponent<Rigidbody>()) {
        vel = rb->velocity();
        spin = rb->angularVelocity();
    }
    // Across: follow the route through the ring centres, aiming a lookahead along it so that a
    // turn for the next ring starts before the last one is reached.
    aimPoint = route_.size() >= 2 ? Lookahead(pos) : goal;
    Vector3 to = aimPoint - pos;
    // Steer the path, not the nose: the glider slides through a turn, its track lagging its
    // heading by more than half a second, so the error is taken from the track and the yaw rate
    // damps it.
    float track = Mathf::Atan2(vel.x, vel.z) * Mathf::Rad2Deg;
    float bearing = Mathf::Atan2(to.x, to.z) * Mathf::Rad2Deg;
    float off = Mathf::DeltaAngle(track, bearing);
    float yawRate = spin.y * Mathf::Rad2Deg;
    steer = Mathf::Clamp(off * steerGain - yawRate * yawDamping, -1.0f, 1.0f);

    to = goal - pos;
    float range = Vector3{to.x, 0.0f, to.z}.Magnitude();

    // Height: arrive at the aim's height, sinking or climbing along a straight line to it.
    float ground = std::sqrt(vel.x * vel.x + vel.z * vel.z);
    float eta = ground > 1.0f ? range / ground : 3.0f;
    float wantClimb = (to.y - (landing ? 0.0f : 0.5f)) / Mathf::Max(eta, 0.5f);
    // Like a thumb on the buttons: full up or full down when the glide line is off, else none
    // (half up gives less lift than none: the lift thrust falls as the climb thrust builds).
    float error = (wantClimb - vel.y) * climbGain;
    pitch = error > 0.1f ? 1.0f : error < -0.15f ? -1.0f : 0.0f;

    cam->BikeSteer(steer);
    if (pitch >= 0.0f) cam->BikeAccelForward(pitch);
    else cam->BikeAccelBack(pitch);
}

}  // namespace nr
