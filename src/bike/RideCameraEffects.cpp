/*
 * Reads the bike's state after each frame's movement and turns it into a field of view, moving
 * streaks and a short camera shake. LateUpdate does the measuring and adds the shake on top of the
 * rotation it finds; the next Update takes it off again. The two share base_, shaken_ and
 * applied_, so the shake never builds up from frame to frame. Start must run first, as it reads
 * the resting view and makes the pool of streaks.
 */
#include "bike/RideCameraEffects.h"

#include <cmath>

#include "bike/BikeCamera.h"
#include "bike/BikeControl.h"
#include "bike/BikeMath.h"
#include "core/PlayerPrefsManager.h"
#include "platform/math/Mathf.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace nr {

void RideCameraEffects::Reflect(TypeBuilder<RideCameraEffects>& t) {
    t.Field("target", &RideCameraEffects::target);
    t.Field("fovAtTopSpeed", &RideCameraEffects::fovAtTopSpeed);
    t.Field("fovSpeedFrom", &RideCameraEffects::fovSpeedFrom);
    t.Field("fovSpeedTo", &RideCameraEffects::fovSpeedTo);
    t.Field("fovNitro", &RideCameraEffects::fovNitro);
    t.Field("fovBlend", &RideCameraEffects::fovBlend);
    t.Field("landingKick", &RideCameraEffects::landingKick);
    t.Field("impactKick", &RideCameraEffects::impactKick);
    t.Field("kickTime", &RideCameraEffects::kickTime);
    t.Field("streakCount", &RideCameraEffects::streakCount);
    t.Field("streakSpeedFrom", &RideCameraEffects::streakSpeedFrom);
    t.Field("streakSpeedTo", &RideCameraEffects::streakSpeedTo);
}

// With the default fields a speed of 130 gives k = 70 / 140 = 0.5, so 8 * 0.25 = 2 degrees wider,
// 7 with nitro, and 3.5 of those under reduced motion.
float RideCameraEffects::FieldOfViewFor(float baseFov, float speed, bool nitro, bool reduceMotion) const {
    float span = fovSpeedTo - fovSpeedFrom;
    // A span of zero or less would break the division, so the widening becomes a step at
    // fovSpeedTo.
    float k = span > 0 ? Mathf::Clamp01((speed - fovSpeedFrom) / span) : (speed >= fovSpeedTo ? 1.0f : 0.0f);
    // Eased in, so cruising barely changes the view and the last stretch to top speed does.
    float wider = fovAtTopSpeed * k * k + (nitro ? fovNitro : 0.0f);
    return baseFov + (reduceMotion ? 0.5f : 1.0f) * wider;
}

// A fall at 6 m/s after 0.5 s in the air gives (6 - 2) / 8 = 0.5; from 10 m/s on the strength is
// full.
float RideCameraEffects::LandingStrength(float fallSpeed, float airTime) {
    if (airTime < 0.25f || fallSpeed < 2.0f) return 0.0f;  // bumps and kerbs do not kick
    return Mathf::Clamp01((fallSpeed - 2.0f) / 8.0f);
}

// Losing 2 m/s within 0.02 s is about 10.2 g, which gives (10.2 - 4) / 12, roughly 0.52. Full
// strength comes at 16 g.
float RideCameraEffects::ImpactStrength(float deltaV, float dt) {
    if (dt <= 0) return 0.0f;
    float g = deltaV / dt / 9.81f;  // horizontal deceleration in g
    if (g < 4.0f) return 0.0f;      // braking hard is about 1.2 g
    return Mathf::Clamp01((g - 4.0f) / 12.0f);
}

void RideCameraEffects::Start() {
    camera_ = GetComponent<Camera>();
    if (camera_) baseFov_ = fov_ = camera_->fieldOfView;
    // One material serves the whole pool, so UpdateStreaks fades every streak by setting a single
    // alpha.
    streakMaterial_ = std::make_shared<Material>("Unlit");
    streakMaterial_->name = "WindStreak";
    streakMaterial_->transparent = true;
    streakMaterial_->color = Color{1, 1, 1, 0};
    MeshPtr mesh = MeshBuilder::Box({0.018f, 0.018f, 1.0f}, Color::white());
    for (int i = 0; i < streakCount; ++i) {
        GameObject* go = World::Current()->CreateObject("WindStreak", transform());
        go->AddComponent<MeshFilter>()->mesh = mesh;
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(streakMaterial_);
        r->shadowCastingMode = ShadowCastingMode::Off;
        r->receiveShadows = false;
        Streak s{go, {}};
        // The first placement spreads the streaks over depths 2 to 28, so they do not arrive
        // together as one wall.
        Respawn(s, true);
        go->SetActive(false);
        streaks_.push_back(s);
    }
}

void RideCameraEffects::OnDisable() {
    // No Update follows to take the kick off once the component is disabled, so it is undone here.
    if (applied_) transform()->SetRotation(base_);
    applied_ = false;
}

// The kick is undone before the camera rig runs again, so its smoothing never sees it.
void RideCameraEffects::Update() {
    if (!applied_) return;
    // Only a rotation still equal to the one LateUpdate left is restored; if something else has
    // turned the camera since, that newer rotation stands.
    if (Quaternion::Angle(transform()->rotation(), shaken_) < 1e-3f) transform()->SetRotation(base_);
    applied_ = false;
}

void RideCameraEffects::Kick(float strength, float degrees) {
    if (strength <= 0 || PlayerPrefsManager::GetReduceMotion()) return;
    float peak = strength * degrees;
    // Compared with the decayed kick_, not the starting peak: a weaker shock cannot cut a strong
    // kick short, but may take over once that has faded below it.
    if (peak < kick_) return;
    kickPeak_ = peak;
    kickAge_ = 0;
    kick_ = peak;
}

void RideCameraEffects::Respawn(Streak& s, bool anywhere) {
    // The generator relies on unsigned wrap-around; dropping the low 8 bits leaves 24, and
    // dividing by 2^24 keeps the result below 1.
    auto rnd = [this] {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / 16777216.0f;
    };
    // Around the view's edges, clear of the bike in the middle of the picture.
    float a = rnd() * 2.0f * Mathf::PI;
    float r = 2.2f + rnd() * 3.5f;
    s.local = {std::cos(a) * r * 1.4f, std::sin(a) * r * 0.8f + 0.6f,
               anywhere ? 2.0f + rnd() * 26.0f : 22.0f + rnd() * 6.0f};
}

void RideCameraEffects::UpdateStreaks(float dt, float strength, float speedMs) {
    if (!streakMaterial_) return;
    streakMaterial_->color.a = 0.28f * strength;
    // Rounding up shows at least one streak at any strength above zero: 0.5 of 26 gives 13, 0.01
    // gives 1.
    int show = static_cast<int>(std::ceil(strength * static_cast<float>(streaks_.size())));
    float length = 0.6f + speedMs * 0.05f;
    for (size_t i = 0; i < streaks_.size(); ++i) {
        Streak& s = streaks_[i];
        bool on = static_cast<int>(i) < show;
        if (s.go->activeSelf() != on) s.go->SetActive(on);
        if (!on) continue;
        // Positions are local to the camera, so a streak nears it as z falls; one closer than 0.5
        // goes back to a depth of 22 to 28.
        s.local.z -= speedMs * 1.3f * dt;
        if (s.local.z < 0.5f) Respawn(s, false);
        s.go->transform()->SetLocalPosition(s.local);
        s.go->transform()->SetLocalRotation(Quaternion::identity());
        s.go->transform()->SetLocalScale({1, 1, length});
    }
}

void RideCameraEffects::LateUpdate() {
    const float dt = Time::deltaTime;
    GameObject* bikeGo = target.get();
    if (!bikeGo)
        if (auto* rig = GetComponent<BikeCamera>()) bikeGo = rig->target.get();
    BikeControl* bike = bikeGo ? bikeGo->GetComponent<BikeControl>() : nullptr;
    Rigidbody* body = bikeGo ? bikeGo->GetComponent<Rigidbody>() : nullptr;
    const bool reduce = PlayerPrefsManager::GetReduceMotion();
    // Without a BikeControl the body's m/s are scaled to display units, so the thresholds below
    // hold for both sources.
    float speed = bike ? bike->speed : (body ? BikeMath::kSpeedFactor * body->velocity().Magnitude() : 0.0f);
    bool nitro = bike && bike->shifting;
    bool crashed = bike && bike->crash;

    // Kicks: a landing after real air time, or a hard stop against something.
    if (body && dt > 0) {
        Vector3 v = body->velocity();
        bool grounded = !bike || bike->grounded;
        if (!grounded) {
            airTime_ += dt;
            // Keeps the fastest fall of the whole flight, because contact may already have slowed
            // the body by the frame that reports it grounded.
            fallSpeed_ = std::fmax(fallSpeed_, -v.y);
        } else {
            if (!wasGrounded_) Kick(LandingStrength(fallSpeed_, airTime_), landingKick);
            airTime_ = 0;
            fallSpeed_ = 0;
        }
        wasGrounded_ = grounded;
        // The first frame has no earlier velocity; comparing with zero would make a bike already
        // moving look like an impact.
        if (haveVelocity_) {
            Vector3 dv = v - lastVelocity_;
            // Vertical change is dropped so that a landing is judged by LandingStrength alone.
            dv.y = 0;
            Kick(ImpactStrength(dv.Magnitude(), dt), impactKick);
        }
        lastVelocity_ = v;
        haveVelocity_ = true;
    }

    if (camera_ && dt > 0) {
        float want = crashed ? baseFov_ : FieldOfViewFor(baseFov_, speed, nitro, reduce);
        // At 60 frames per second the default blend closes 5% of the gap per frame; the clamp
        // stops a long frame from overshooting.
        fov_ += (want - fov_) * Mathf::Clamp01(fovBlend * dt);
        camera_->fieldOfView = fov_;
    }

    float span = streakSpeedTo - streakSpeedFrom;
    float streaks = crashed ? 0.0f : Mathf::Clamp01(span > 0 ? (speed - streakSpeedFrom) / span : 0.0f);
    // Nitro keeps at least 16 of the default 26 streaks in view, even below streakSpeedFrom.
    if (nitro) streaks = std::fmax(streaks, 0.6f);
    UpdateStreaks(dt, streaks, speed / BikeMath::kSpeedFactor);

    // The kick: a quick pitch dip that rings down, with a smaller sideways shake.
    if (kick_ > 0 && dt > 0) {
        kickAge_ += dt;
        float life = Mathf::Clamp01(kickAge_ / std::fmax(kickTime, 1e-3f));
        // The fade is quadratic: halfway through kickTime a quarter of the peak is left, so 1.6
        // degrees has become 0.4.
        kick_ = life >= 1 ? 0.0f : kickPeak_ * (1 - life) * (1 - life);
        if (reduce) kick_ = 0;
    }
    if (kick_ > 0) {
        float t = kickAge_;
        float pitch = kick_ * std::sin(t * 38.0f + 0.6f);
        float yaw = 0.35f * kick_ * std::sin(t * 53.0f + 2.1f);
        // The unshaken rotation must be saved before the shake is applied, since Update and
        // OnDisable return to it.
        base_ = transform()->rotation();
        shaken_ = base_ * Quaternion::Euler(pitch, yaw, 0.0f);
        transform()->SetRotation(shaken_);
        applied_ = true;
    }
}

}  // namespace nr
