#pragma once
#include <array>
#include <vector>

#include "bike/BikeLights.h"
#include "bike/BikeParticles.h"
#include "bike/BikeSetting.h"
#include "bike/BikeSounds.h"
#include "bike/BikeWheels.h"
#include "bike/ControlMode.h"
#include "bike/Gearbox.h"
#include "bike/WheelComponent.h"
#include "platform/math/Quaternion.h"
#include "platform/object/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

namespace nr {

class Collider;
struct Collision;

// The career motorbike's driving model, on the bike's root object beside its rigid body. Each
// fixed step it turns the rider's inputs into motor torque, brakes, steering and tyre grip on
// two wheel contacts and runs the engine, gearbox and nitro; each frame it leans the visual
// body, turns the handlebar, lifts the front under nitro and keeps the body from rolling.
class BikeControl : public Component {
    NR_COMPONENT(BikeControl, Component);

public:
    BikeControl();

    // The speed and engine speed of the last bike that ran, for HUD parts without a reference.
    static float tempSPEED;
    static float tempRPM;

    ControlMode controlMode = ControlMode::touch;
    bool activeControl = true;

    BikeWheels bikeWheels;
    BikeLights bikeLights;
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;
    BikeSetting bikeSetting;

    Ref<Component> BikerAnimator;        // the rider's animation controller (career set-up)
    Ref<Component> bikeAnimationScript;  // the rider's animation component (career set-up)
    bool IsCareerModeControl = false;
    bool InFlip = false;
    std::array<Ref<GameObject>, 4> Particle;  // per-wheel effect instances (slots 0 and 1)
    // The rider set-up object; its components get ElectricShockParticles(bool) calls.
    Ref<GameObject> playerCharacterContol;

    float speed = 0.0f;     // display units
    float motorRPM = 0.0f;  // rev/min
    float wantedRPM = 0.0f;
    int currentGear = 0;  // index into gears; 0 is reverse
    bool NeutralGear = true;
    float shiftDelay = 0.0f;  // seconds since level load
    float shiftTime = 0.0f;

    float accel = 0.0f;      // −1..1, positive is throttle
    float steer = 0.0f;      // −1..1, positive is right
    bool brake = false;      // handbrake
    bool shift = false;      // nitro held
    float accelFwd = 0.0f;   // throttle button, 0 or positive
    float accelBack = 0.0f;  // brake button, 0 or negative
    float steerAmount = 0.0f;

    bool crash = false;
    bool grounded = true;
    bool Backward = false;
    float slip = 0.0f;
    float w_rotate = 0.0f;
    float curTorque = 100.0f;
    float powerShift = 100.0f;
    bool shifmotor = false;
    bool shifting = false;
    float fillSpeed = 1.0f;
    float currentFillAmount = 1.0f;
    std::vector<float> efficiencyTable{0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f, 1.0f, 0.95f, 0.8f,
                                       0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};
    float efficiencyTableStep = 250.0f;
    float Pitch = 0.0f;
    float PitchDelay = 0.0f;
    float steer2 = 0.0f;
    float MotorRotation = 0.0f;
    float Wheelie = 0.0f;
    float flipRotate = 0.0f;
    Quaternion SteerRotation;
    Ref<Rigidbody> myRigidbody;
    std::array<WheelComponent, 2> wheels;  // 0 front, 1 rear

    // Gear changes (automatic gearbox, manual keys, on-screen gear buttons).
    void ShiftUp();
    void ShiftDown();
    // Ends the power-up effect (runs 2.5 s after a pick-up).
    void TurnOffElectricShockParticles();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(const Collision& c) override;

    // Parts of the fixed step, in the order it runs them; public so each can be checked alone.
    // Reads the inputs of the control mode into accel, steer, brake and shift.
    virtual void ReadInputs();
    void AutomaticGearbox();
    // The nitro burn and bar for one wheel pass of `dt` seconds (it runs once per wheel).
    void NitroPass(float dt);
    // Motor and brake torque of a driven wheel contact from the torque rule.
    void DriveWheel(WheelCollider& c, float efficiency) const;
    void EngineSound();

protected:
    // How far the touch controls move the steering towards the steer button's value per step.
    static constexpr float kTouchSteerStep = 0.07f;
    // The throttle of the on-screen buttons: the throttle button wins when both are held.
    float ButtonAccel() const { return accelFwd != 0.0f ? accelFwd : accelBack; }

    // Drive torque and steering of both wheel contacts for this step (`efficiency` from the
    // engine's torque curve).
    virtual void TorquePass(float efficiency, float dt);
    // The nitro bar follows the burn (the career HUD's bar; bikes without one override this).
    virtual void ShowNitroBurn(float level);
    // The class-wide readouts for HUD parts without a reference.
    virtual void PublishSpeed() { tempSPEED = speed; }
    virtual void PublishRPM() { tempRPM = motorRPM; }

private:
    // The gearbox over this bike's settings, and its state as held in the data fields.
    Gearbox Box() const;
    Gearbox::State GearNow() const;
    void Keep(const Gearbox::State& g);
    void BuildWheels();
    WheelComponent BuildWheel(GameObject* visual, GameObject* axle, bool drive, float maxSteer);
    void WheelPass(int index, float dt, float& rpmSum, int& rpmCount);
    // Degrees about the body's forward that right its roll this frame (updates flipRotate).
    float RightingRoll();
    // The per-wheel dust and skid effects, made once with the bike and reused.
    void BuildWheelEffects();
    void WheelEffects(int index, const WheelHit& hit, float dt);
    void SetEffectEmission(int index, bool on);

    std::array<bool, 4> effectPlaced_{};  // each wheel effect moved to its wheel at first contact
};

}  // namespace nr
