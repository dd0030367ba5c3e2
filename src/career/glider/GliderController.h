#pragma once
#include "bike/GliderInput.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/FollowTarget.h"
#include "platform/object/SceneAction.h"

namespace nr {

class PlayerCharacterContol;
class ThrustEngine;

// How the glider is steered: the on-screen buttons (and keys), or tilting the device.
enum class GliderControlMode : int { simple = 1, tilt = 2 };

// The glider a career bike turns into over a launch lip. Until then it rides along with the
// bike, hidden and kinematic; the transformation lets it go with the bike's speed, shows it
// unfolding in a burst of sparks, hides the bike and hands the camera and the controls to it.
// It flies on three thrusters whose power it sets every physics step from the player's input,
// and rolls and pitches its visual body with the input.
class GliderController : public GliderInput {
    NR_COMPONENT(GliderController, GliderInput);

public:
    SceneEvent onGliderChange;           // raised when the transformation starts
    Ref<ThrustEngine> horizontalThrust;  // sideways, at the nose: turns the glider
    Ref<ThrustEngine> lateralThrust;     // straight up at the nose: climb and dive
    Ref<ThrustEngine> verticalThrust;    // up and forward at the centre: lift and speed
    Ref<Transform> body;                 // the visual body, rolled and pitched by input
    Ref<GameObject> gliderBody;          // carries the unfolding tween
    Ref<GameObject> bikeBody;            // the motorbike of the same player
    float sideWaysTilt = 30.0f;          // degrees of roll per unit of steering
    float lateralTilt = 15.0f;           // degrees of pitch per unit of up/down
    float damping = 90.0f;               // degrees per second the body turns towards its attitude
    float verticalDamping = 1.0f;        // per second: how fast the lift thrust changes
    bool started = false;
    Ref<FollowTarget> followTarget;
    GliderControlMode controlMode = GliderControlMode::simple;
    Ref<GameObject> ShapShiftEffect;

    // Starts the transformation (the level's launch trigger calls it). A second call does
    // nothing.
    void InitiateGlider();
    // Two seconds in: the bike is put away for the rest of the level.
    void CloseBikeBody();
    // Two seconds in: the sparks are switched off.
    void InitiateAfterShapShiftingEffect();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool prepared_ = false;
    Ref<PlayerCharacterContol> riders_;
    void Prepare();
};

}  // namespace nr
