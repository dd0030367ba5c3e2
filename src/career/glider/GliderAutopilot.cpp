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
    t.Field("climbGain", &GliderAutopilot::climbGain);
    t.Field("aimPoint", &GliderAutopilot::aimPoint);
    t.Field("at", &GliderAutopilot::at);
    t.Field("steer", &GliderAutopilot::steer);
    t.Field("pitch", &GliderAutopilot::pitch);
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
    flying_ = true;

    // The next ring, else the finish the guide arrow shows.
    Vector3 pos = transform()->position();
    at = pos;
    // A ring already flown past (the glider is beyond its plane) is left: turning back for it
    // would only circle it.
    std::vector<GliderRing*> rings;
    for (GliderRing* r : GliderRing::Ahead())
        if (r->transform()->InverseTransformPoint(pos).z < -1.0f) rings.push_back(r);
    bool landing = rings.empty();
    if (!landing) {
        aimPoint = rings.front()->transform()->position();
    } else if (lookAtDest* arrow = FindObjectOfType<lookAtDest>(); arrow && arrow->Target) {
        aimPoint = arrow->Target->position();
    } else {
        aimPoint = pos + transform()->forward() * 50.0f;
    }

    Vector3 to = aimPoint - pos;
    Vector3 flat{to.x, 0.0f, to.z};
    float range = flat.Magnitude();
    Vector3 fwd = transform()->forward();
    float heading = Mathf::Atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;
    float bearing = Mathf::Atan2(to.x, to.z) * Mathf::Rad2Deg;
    float off = Mathf::DeltaAngle(heading, bearing);
    steer = Mathf::Clamp(off * steerGain, -1.0f, 1.0f);

    // Height: arrive at the aim's height, sinking or climbing along a straight line to it.
    Vector3 vel;
    if (auto* rb = GetComponent<Rigidbody>()) vel = rb->velocity();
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
