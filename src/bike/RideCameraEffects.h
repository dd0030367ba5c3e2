#pragma once
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"

namespace nr {

class Camera;

// The chase camera's sense of speed, on the camera object after its BikeCamera: the view widens
// a little with speed and more under nitro, wind streaks rush past above a cruising speed, and
// the view kicks on hard landings and impacts. With the player's reduce-motion setting there is
// no kick and the widening is halved. Speeds are in the bikes' display unit (2.7 × m/s).
class RideCameraEffects : public Component {
    NR_COMPONENT(RideCameraEffects, Component);

public:
    Ref<GameObject> target;         // the bike; empty: the BikeCamera's target
    float fovAtTopSpeed = 8.0f;     // degrees wider at fovSpeedTo
    float fovSpeedFrom = 60.0f;     // widening starts here
    float fovSpeedTo = 200.0f;      // and is full here
    float fovNitro = 5.0f;          // degrees more while the nitro burns
    float fovBlend = 3.0f;          // per second
    float landingKick = 1.6f;       // degrees of pitch at the hardest landing
    float impactKick = 2.5f;        // degrees at a hard impact
    float kickTime = 0.45f;         // s for a kick to die away
    int streakCount = 26;           // wind streaks in flight at full strength
    float streakSpeedFrom = 90.0f;  // streaks start to show
    float streakSpeedTo = 170.0f;   // and are full

    // The field of view for a base view, a speed, nitro, and the reduce-motion setting.
    float FieldOfViewFor(float baseFov, float speed, bool nitro, bool reduceMotion) const;
    // Kick strength 0..1 for a landing at `fallSpeed` m/s (downwards) after `airTime` s.
    static float LandingStrength(float fallSpeed, float airTime);
    // Kick strength 0..1 for a change of horizontal velocity of `deltaV` m/s within `dt` s.
    static float ImpactStrength(float deltaV, float dt);

    // The kick now, degrees (tests).
    float kick() const { return kick_; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Streak {
        GameObject* go = nullptr;
        Vector3 local;
    };
    void Kick(float strength, float degrees);
    void UpdateStreaks(float dt, float strength, float speedMs);
    void Respawn(Streak& s, bool anywhere);

    Camera* camera_ = nullptr;
    float baseFov_ = 60.0f;
    float fov_ = 60.0f;
    float kick_ = 0.0f;      // degrees, current peak
    float kickAge_ = 0.0f;   // s since the kick
    float kickPeak_ = 0.0f;  // degrees at the start
    float airTime_ = 0.0f;
    float fallSpeed_ = 0.0f;
    bool wasGrounded_ = true;
    Vector3 lastVelocity_{};
    bool haveVelocity_ = false;
    bool applied_ = false;
    Quaternion base_ = Quaternion::identity();
    Quaternion shaken_ = Quaternion::identity();
    std::vector<Streak> streaks_;
    MaterialPtr streakMaterial_;
    uint32_t seed_ = 12345;
};

}  // namespace nr
