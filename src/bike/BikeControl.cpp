/*
 * Runs a two-wheeled rigid body from rider input, with physics work in FixedUpdate and visual work
 * in Update. Awake builds a wheel collider and an effect slot per wheel, which both loops then
 * rely on. A fixed step goes from input to gear, then through both wheel passes, then to engine
 * speed and torque; the order matters because the wheel pass sets the brakes, grip and nitro
 * torque that the torque pass reads or overrides. The frame update takes the resulting speed,
 * steering and nitro state and turns them into lean, handlebar angle, wheelie and roll correction.
 * Gear and nitro rules live in plain state structs: fields are copied in, changed by the rule, and
 * copied back.
 */
#include "bike/BikeControl.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeMath.h"
#include "bike/BikeSceneHud.h"
#include "bike/Gearbox.h"
#include "bike/Nitro.h"
#include "bike/SceneCalls.h"
#include "core/PlayerPrefsManager.h"
#include "platform/input/Input.h"
#include "platform/object/Debug.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/tween/TweenComponent.h"

namespace nr {

float BikeControl::tempSPEED = 0.0f;
float BikeControl::tempRPM = 0.0f;

// Both statics are shared by every bike and outlive any one of them, so they are zeroed here
// rather than by an instance.
NR_STATIC_RESET(BikeControlShared, {
    BikeControl::tempSPEED = 0.0f;
    BikeControl::tempRPM = 0.0f;
});

namespace {
constexpr float kLimiterBrake = 2000.0f;     // N·m at the speed limit
constexpr float kRollingBrake = 3000.0f;     // N·m with the throttle released
constexpr float kAirborneForce = -10000.0f;  // N, added per airborne wheel pass
// Righting the roll: to the world vertical on decks up to 45° (normal.y 0.7), to the deck under
// the wheels from 60° (0.5), blended between; nothing in the air with the nose past 64°.
constexpr float kDeckRightingFrom = 0.7f;
constexpr float kDeckRightingFull = 0.5f;
constexpr float kSteepNose = 0.9f;
constexpr float kDeckProbe = 3.0f;  // m below the body origin the deck is looked for

// Covers the fraction k of the remaining gap per call, so the fade slows as it nears the target:
// from 0 to 1 with k 0.2 the volume goes 0.2, 0.36, 0.488. An empty source is skipped.
void SetVolumeTowards(AudioSource* s, float target, float k) {
    if (s) s->volume += (target - s->volume) * k;
}
}  // namespace

BikeControl::BikeControl() = default;

void BikeControl::Reflect(TypeBuilder<BikeControl>& t) {
    t.Field("controlMode", &BikeControl::controlMode);
    t.Field("activeControl", &BikeControl::activeControl);
    t.Field("bikeWheels", &BikeControl::bikeWheels);
    t.Field("bikeLights", &BikeControl::bikeLights);
    t.Field("bikeSounds", &BikeControl::bikeSounds);
    t.Field("bikeParticles", &BikeControl::bikeParticles);
    t.Field("bikeSetting", &BikeControl::bikeSetting);
    t.Field("IsCareerModeControl", &BikeControl::IsCareerModeControl);
    t.Field("InFlip", &BikeControl::InFlip);
    t.Field("playerCharacterContol", &BikeControl::playerCharacterContol);
    t.Field("speed", &BikeControl::speed);
    t.Field("motorRPM", &BikeControl::motorRPM);
    t.Field("wantedRPM", &BikeControl::wantedRPM);
    t.Field("currentGear", &BikeControl::currentGear);
    t.Field("NeutralGear", &BikeControl::NeutralGear);
    t.Field("accel", &BikeControl::accel);
    t.Field("steer", &BikeControl::steer);
    t.Field("brake", &BikeControl::brake);
    t.Field("shift", &BikeControl::shift);
    t.Field("accelFwd", &BikeControl::accelFwd);
    t.Field("accelBack", &BikeControl::accelBack);
    t.Field("steerAmount", &BikeControl::steerAmount);
    t.Field("crash", &BikeControl::crash);
    t.Field("grounded", &BikeControl::grounded);
    t.Field("powerShift", &BikeControl::powerShift);
    t.Field("shifting", &BikeControl::shifting);
    t.Field("fillSpeed", &BikeControl::fillSpeed);
    t.Field("currentFillAmount", &BikeControl::currentFillAmount);
    t.Field("efficiencyTable", &BikeControl::efficiencyTable);
    t.Field("efficiencyTableStep", &BikeControl::efficiencyTableStep);
    t.Field("MotorRotation", &BikeControl::MotorRotation);
    t.Field("Wheelie", &BikeControl::Wheelie);
    t.Method("ShiftUp", &BikeControl::ShiftUp);
    t.Method("ShiftDown", &BikeControl::ShiftDown);
    // This string is the one OnTriggerEnter hands to Invoke, so the two have to stay the same.
    t.Method("TurnOffElectricShockParticles", &BikeControl::TurnOffElectricShockParticles);
}

// The handlebar's rest rotation is taken before Update first turns it, since Update composes each
// frame's angle onto that rest pose. Wheels come before effects because the effects are placed at
// the wheels.
void BikeControl::Awake() {
    if (bikeSetting.automaticGear) NeutralGear = false;
    myRigidbody = GetComponent<Rigidbody>();
    if (bikeSetting.bikeSteer) SteerRotation = bikeSetting.bikeSteer->transform()->localRotation();
    BuildWheels();
    BuildWheelEffects();
}

void BikeControl::BuildWheelEffects() {
    // Made with the bike, quiet and emitting nothing, so the first touch-down does not build
    // them in the middle of the ride.
    if (bikeParticles.brakeParticleTemplate.empty()) return;
    for (size_t i = 0; i < wheels.size(); ++i) {
        Ref<GameObject>& slot = Particle[i];
        // A slot that is already filled is kept, so calling this again does not make a second
        // effect for the wheel.
        if (slot) continue;
        const WheelComponent& w = wheels[i];
        Vector3 at = w.wheel ? w.wheel->transform()->position() : transform()->position();
        // Parented to the bike, so after WheelEffects has placed it once the effect travels along
        // without being moved again.
        GameObject* fx = gameObject()->world()->Instantiate(bikeParticles.brakeParticleTemplate, at,
                                                            Quaternion::identity(), transform());
        if (!fx) return;
        fx->name = "WheelParticle";
        if (!fx->GetComponent<AudioSource>()) fx->AddComponent<AudioSource>();
        slot = fx;
        SetEffectEmission(static_cast<int>(i), false);
    }
}

// Makes the physics contact for one visual wheel. If the visual is missing the result has no
// collider, and the wheel loops skip such an entry, so the bike runs on with the other wheel.
WheelComponent BikeControl::BuildWheel(GameObject* visual, GameObject* axle, bool drive, float maxSteer) {
    WheelComponent w;
    w.wheel = visual;
    w.axle = axle;
    w.drive = drive;
    w.maxSteer = maxSteer;
    if (!visual) {
        Debug::LogError("BikeControl on \"" + gameObject()->name + "\": a visual wheel is missing");
        return w;
    }
    // The collider object hangs from the bike and not from the visual wheel, because WheelPass
    // spins the visual's local rotation and a child would spin with it.
    GameObject* go = gameObject()->world()->CreateObject(visual->name + "WheelCollider", transform());
    go->layer = gameObject()->layer;
    go->transform()->SetPositionAndRotation(visual->transform()->position(), transform()->rotation());
    w.collider = go->AddComponent<WheelCollider>();
    // The axle's rest height; WheelPass keeps the suspension movement within one travel of it.
    if (axle) w.startPos = axle->transform()->localPosition();
    return w;
}

// The rear wheel alone is driven and the front alone steers. Index 0 must stay the front and 1 the
// rear, as WheelPass and Update tell them apart by index.
void BikeControl::BuildWheels() {
    const ConnectWheel& cw = bikeWheels.wheels;
    wheels[0] = BuildWheel(cw.wheelFront, cw.AxleFront, false, bikeSetting.maxSteerAngle);
    wheels[1] = BuildWheel(cw.wheelBack, cw.AxleBack, true, 0.0f);
    const WheelSetting& ws = bikeWheels.setting;
    for (WheelComponent& w : wheels) {
        WheelCollider* c = w.collider;
        if (!c) continue;
        Vector3 p = c->transform()->localPosition();
        // Both contacts go on the bike's centreline whatever the sideways offset of the visual
        // wheel, so drive and brake forces have no sideways lever arm that would yaw the bike.
        c->transform()->SetLocalPosition({0.0f, p.y, p.z});
        c->suspensionDistance = ws.Distance;
        c->suspensionSpring = {bikeSetting.springs, bikeSetting.dampers, c->suspensionSpring.targetPosition};
        c->radius = ws.Radius;
        c->mass = ws.Weight;
        c->forwardFriction.asymptoteValue = 0.5f;
        c->forwardFriction.extremumSlip = 0.4f;
        c->forwardFriction.asymptoteSlip = 0.8f;
        c->forwardFriction.stiffness = bikeSetting.stiffness;
        // `sideGrip` scales the sideways curve's peak and tail (not its stiffness, which the
        // rear pass resets every step): at 1 and stiffness 2 a bike corners at about 2 g.
        c->sidewaysFriction.extremumValue *= bikeSetting.sideGrip;
        c->sidewaysFriction.asymptoteValue = 0.75f * bikeSetting.sideGrip;
        c->sidewaysFriction.extremumSlip = 0.2f;
        c->sidewaysFriction.asymptoteSlip = 0.5f;
        c->sidewaysFriction.stiffness = bikeSetting.stiffness;
        // Tyre forces act at the height of the riding centre of mass, so drive and brake forces
        // do not pitch the body (the wheelie is the visual body's): both wheels stay loaded
        // under full power and hard braking.
        float restBase = p.y - ws.Distance * c->suspensionSpring.targetPosition - ws.Radius;
        // Example: collider at 0.35, travel 0.2, target position 0.5 and radius 0.3 give a wheel
        // base of 0.35 − 0.1 − 0.3 = −0.05. With the centre of mass at 0.1 the forces act 0.15
        // above that base. A centre below the base gives 0.
        c->forceAppPointDistance = std::max(0.0f, bikeSetting.shiftCentre.y - restBase);
    }
}

void BikeControl::Start() {
    int mode = PlayerPrefsManager::GetSelectedControls();
    // Only 2 (touch) and 3 (tilt) replace the mode; with another stored value the bike keeps the
    // mode it was set up with and the HUD is not told.
    if (mode != 2 && mode != 3) return;
    controlMode = mode == 2 ? ControlMode::touch : ControlMode::tilt;
    if (BikeSceneHud::Instance) BikeSceneHud::Instance->ShowControls(mode);
}

// Runs once per fixed step, so the steering rates are per step and not per second: from centre to
// 1 takes 12 steps by tilt, 15 by touch and 10 by keyboard. Each handled mode writes accel afresh,
// which FixedUpdate depends on because it may flip the sign afterwards. Tilt and touch leave brake
// and shift as they were last set from outside.
void BikeControl::ReadInputs() {
    if (!activeControl) {
        accel = 0.0f;
        steer = 0.0f;
        shift = false;
        brake = false;
        return;
    }
    switch (controlMode) {
        case ControlMode::tilt:
            accel = 0.0f;
            if (crash) {
                steer = 0.0f;
            } else {
                // The clamp lets tilt steering go past 1, up to 2.5 either way.
                steer = Mathf::MoveTowards(steer, Mathf::Clamp(Input::acceleration.x, -2.5f, 2.5f), 0.09f);
                accel = ButtonAccel();
            }
            break;
        case ControlMode::touch:
            accel = ButtonAccel();
            steer = Mathf::MoveTowards(steer, steerAmount, kTouchSteerStep);
            break;
        case ControlMode::simple:
            accel = 0.0f;
            shift = false;
            brake = false;
            if (crash) {
                steer = 0.0f;
            } else {
                steer = Mathf::MoveTowards(steer, Input::GetAxis("Horizontal"), 0.1f);
                accel = Input::GetAxis("Vertical");
                brake = Input::GetButton("Jump");
                shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
            }
            break;
        default:
            break;
    }
}

// Built anew on each call from the current settings, so a changed shift point or gear list counts
// from the next call. It holds no state of its own.
Gearbox BikeControl::Box() const {
    const BikeSetting& s = bikeSetting;
    return Gearbox{s.automaticGear, static_cast<int>(s.gears.size()), s.shiftUpRPM, s.shiftDownRPM};
}

Gearbox::State BikeControl::GearNow() const { return {currentGear, NeutralGear, shiftDelay, shiftTime}; }

// GearNow returns a copy, so a shift has no effect on the bike until it is written back here.
void BikeControl::Keep(const Gearbox::State& g) {
    currentGear = g.gear;
    NeutralGear = g.neutral;
    shiftDelay = g.shiftDelay;
    shiftTime = g.shiftTime;
}

// The rule only proposes a shift here. ShiftUp and ShiftDown then apply their own check against
// the level time and may still refuse it.
void BikeControl::AutomaticGearbox() {
    switch (Box().AutomaticShift(GearNow(), accel, speed, motorRPM, brake)) {
        case Gearbox::Shift::Up:
            ShiftUp();
            break;
        case Gearbox::Shift::Down:
            ShiftDown();
            break;
        case Gearbox::Shift::None:
            break;
    }
}

void BikeControl::FixedUpdate() {
    const float dt = Time::fixedDeltaTime;
    Rigidbody* rb = myRigidbody;
    BikeSetting& s = bikeSetting;

    speed = rb ? BikeMath::kSpeedFactor * rb->velocity().Magnitude() : 0.0f;
    PublishSpeed();

    // During a career flip both the constraints and the centre of mass are left as they stand,
    // including the airborne centre that WheelPass sets. Otherwise they are rewritten each step,
    // which also undoes that airborne centre. A crash frees all axes so the bike can tumble;
    // riding locks the roll, which RightingRoll corrects instead.
    if (rb && !(IsCareerModeControl && InFlip)) {
        if (crash) {
            rb->constraints = RigidbodyConstraints::None;
            rb->SetCenterOfMass(Vector3::zero());
        } else {
            rb->constraints = RigidbodyConstraints::FreezeRotationZ;
            rb->SetCenterOfMass(s.shiftCentre);
        }
    }

    ReadInputs();

    for (const Ref<Light>& l : bikeLights.brakeLights) {
        if (!l) continue;
        // Also lit at a standstill. The lamp closes a tenth of the gap per step: 0, 0.8, 1.52 and
        // on towards 8.
        float target = (accel < 0.0f || speed < 1.0f) ? 8.0f : 0.0f;
        l->intensity += (target - l->intensity) * 0.1f;
    }

    AutomaticGearbox();

    // Backward latches once the bike has all but stopped and clears as soon as it leaves gear 0.
    // Speed is a magnitude, so the test below can pass only with a negative reverse ratio: −10
    // gives a limit of 100. The flip turns a held brake into positive throttle, and a held
    // throttle into braking. It comes after the brake lights and gearbox, which therefore see the
    // rider's own input.
    if (speed < 1.0f) Backward = true;
    if (currentGear != 0) {
        Backward = false;
    } else if (Backward && !s.gears.empty() && speed < -10.0f * s.gears[0]) {
        accel = -accel;
    }

    wantedRPM = Gearbox::WantedRPM(wantedRPM, accel);

    float rpmSum = 0.0f;
    int rpmCount = 0;
    // Front first, then rear. Both passes write `grounded`, so after the loop it tells whether the
    // rear wheel touches.
    for (int i = 0; i < 2; ++i) WheelPass(i, dt, rpmSum, rpmCount);

    // Only driven wheels are counted, so with the rear drive alone the sum is already the average;
    // with no driven contact it is 0 and nothing is divided.
    float avg = rpmCount >= 2 ? rpmSum / static_cast<float>(rpmCount) : rpmSum;
    motorRPM = Gearbox::EngineSpeed(motorRPM, avg, Gearbox::Ratio(s.gears, currentGear));

    TorquePass(BikeMath::Efficiency(efficiencyTable, motorRPM, efficiencyTableStep), dt);

    EngineSound();

    for (const Ref<ParticleSystem>& p : {bikeParticles.shiftParticle1, bikeParticles.shiftParticle2})
        if (p) p->gameObject()->SetActive(grounded);
}

// Must follow the wheel passes: DriveWheel uses the torque NitroPass chose, and its limiter brake
// has to overwrite the brake torque WheelPass set.
void BikeControl::TorquePass(float efficiency, float /*dt*/) {
    for (WheelComponent& w : wheels) {
        WheelCollider* c = w.collider;
        if (!c) continue;
        if (w.drive) DriveWheel(*c, efficiency);
        c->steerAngle = BikeMath::SteerAngle(steer, w.maxSteer, speed, bikeSetting.maxSteerAngle);
    }
}

// The level is stored even when there is no HUD bar, so the bike's own nitro state does not depend
// on the HUD.
void BikeControl::ShowNitroBurn(float level) {
    Image* filler = BikeSceneHud::Instance ? BikeSceneHud::Instance->NitroFiller.get() : nullptr;
    if (filler) filler->fillAmount = level;
    currentFillAmount = level;
}

void BikeControl::DriveWheel(WheelCollider& c, float efficiency) const {
    const BikeSetting& s = bikeSetting;
    // Braking sets wantedRPM to 0 in WheelPass, so a wheel still turning fails this test and gets
    // no drive.
    if (std::fabs(c.rpm()) > std::fabs(wantedRPM) || brake || accel == 0.0f || NeutralGear) {
        c.motorTorque = 0.0f;
        return;
    }
    if (s.gears.empty() || currentGear < 0 || currentGear >= static_cast<int>(s.gears.size())) {
        c.motorTorque = 0.0f;
        return;
    }
    if ((speed < s.LimitForwardSpeed && currentGear > 0) || (speed < s.LimitBackwardSpeed && currentGear == 0)) {
        // Nine tenths of the last torque carry over, so it builds up to ten times the per-step
        // amount. With ratio 2, torque 100 and efficiency 1 it goes 200, 380, 542 and on towards
        // 2000. Each cut to 0 above makes the build-up start again.
        c.motorTorque = s.gears[static_cast<size_t>(currentGear)] * curTorque * efficiency + 0.9f * c.motorTorque;
    } else {
        c.motorTorque = 0.0f;
        // Lasts one step: the next WheelPass sets the brake torque again from the rider's input.
        c.brakeTorque = kLimiterBrake;
    }
}

// One wheel's share of the step: engine sample, brakes and grip, nitro, then the visual wheel and
// its ground contact. A missing collider skips all of it, nitro included.
void BikeControl::WheelPass(int index, float dt, float& rpmSum, int& rpmCount) {
    WheelComponent& w = wheels[static_cast<size_t>(index)];
    WheelCollider* c = w.collider;
    if (!c) return;
    const bool rear = index == 1;
    BikeSetting& s = bikeSetting;

    if (w.drive) {
        rpmSum += Gearbox::EngineSample(GearNow(), accel, brake, s.idleRPM, c->rpm());
        ++rpmCount;
    }

    Collider* visualCollider = w.wheel ? w.wheel->GetComponent<Collider>() : nullptr;
    // In a crash the wheel contact gives way to the visual wheel's solid collider, so the wreck
    // can rest and roll on its wheels. While riding the solid one is off, as it would collide
    // where the wheel contact already carries the bike.
    if (crash) {
        c->enabled = false;
        if (visualCollider) visualCollider->enabled = true;
    } else {
        c->enabled = true;
        if (visualCollider) visualCollider->enabled = false;
    }

    if (accel < 0.0f || (brake && rear)) {
        // Handbrake with throttle loosens the rear tyre: at full throttle slip moves 1% of the way
        // to slipBrake per step, so from 1 towards 3 it becomes 1.02. Otherwise slip drifts back
        // to 1, more slowly while moving.
        if (brake && accel > 0.0f) slip = Mathf::Lerp(slip, s.slipBrake, accel * 0.01f);
        else slip = Mathf::Lerp(slip, 1.0f, speed > 1.0f ? 0.002f : 0.02f);
        wantedRPM = 0.0f;
        c->brakeTorque = s.brakePower;
        // Putting back the angle saved before braking makes the wheel look locked. There is one
        // saved angle for both wheels, and the rear pass writes it last, so when both brake the
        // front takes the rear's angle.
        w.rotation = w_rotate;
    } else if (brake && !rear) {
        // The front wheel keeps its last brake torque under the handbrake.
    } else {
        c->brakeTorque = accel == 0.0f ? kRollingBrake : 0.0f;
        slip = Mathf::Lerp(slip, 1.0f, 0.02f);
        w_rotate = w.rotation;
    }

    if (rear) {
        // Slip divides the grip: stiffness 2 with slip 1.25 gives 1.6. Only the rear is loosened,
        // so the tail slides while the front still steers.
        c->forwardFriction.stiffness = s.stiffness / slip;
        c->sidewaysFriction.stiffness = s.stiffness / slip;
    }

    // Called from each wheel's pass, so with both contacts present the nitro advances two `dt` per
    // step. Burn, refill and fade rates are in effect doubled.
    NitroPass(dt);

    // Rev/min times 6 is degrees per second: 100 rpm over a 0.02 s step turns the wheel 12°.
    w.rotation = BikeMath::Wrap360(w.rotation + dt * c->rpm() * 360.0f / 60.0f);
    if (w.wheel) w.wheel->transform()->SetLocalRotation(Quaternion::Euler(w.rotation, 0.0f, 0.0f));

    Transform* axle = w.axle ? w.axle->transform() : nullptr;
    Vector3 axleLocal = axle ? axle->localPosition() : Vector3{};
    const float travel = bikeWheels.setting.Distance;
    WheelHit hit;
    // During a wheelie the front counts as off the ground even if its collider still touches,
    // since the visual body has lifted it. Its effect goes quiet and its axle drops to full droop.
    bool onGround = c->GetGroundHit(hit) && (rear || Wheelie == 0.0f);
    if (onGround) {
        if (!bikeParticles.brakeParticleTemplate.empty()) WheelEffects(index, hit, dt);
        if (axle && w.wheel) {
            Vector3 p = w.wheel->transform()->position();
            // The gap between tyre and ground along the bike's up axis. With radius 0.3 and the
            // wheel centre 0.35 above the contact, lift is 0.05 and the axle moves down by 0.05; a
            // negative lift pushes it up.
            float lift = Vector3::Dot(p - hit.point, transform()->up()) - c->radius;
            float y = Mathf::Clamp(axleLocal.y - lift, w.startPos.y - travel, w.startPos.y + travel);
            axle->SetLocalPosition({axleLocal.x, y, axleLocal.z});
        }
        if (myRigidbody) myRigidbody->angularDrag = crash ? 0.0f : 10.0f;
        grounded = true;
    } else {
        grounded = false;
        SetEffectEmission(index, false);
        if (axle) axle->SetLocalPosition({axleLocal.x, w.startPos.y - travel, axleLocal.z});
        bool anyGrounded = false;
        // Asks the colliders themselves, because a front wheel lifted by a wheelie comes here with
        // the rear still on the ground. Only when neither touches does the extra pull apply, and
        // then once per pass, so −20000 N in a step.
        for (const WheelComponent& o : wheels)
            if (o.collider && o.collider->isGrounded()) anyGrounded = true;
        if (!anyGrounded && myRigidbody) {
            myRigidbody->SetCenterOfMass({0.0f, 0.2f, 0.0f});
            myRigidbody->angularDrag = 1.0f;
            myRigidbody->AddForce({0.0f, kAirborneForce, 0.0f});
        }
    }
}

// Copies the nitro fields into a state, lets the rule advance it and copies all six back before
// anything below reads them. The chosen torque is used later in the same step by DriveWheel.
void BikeControl::NitroPass(float dt) {
    BikeSetting& s = bikeSetting;
    Nitro::State n{powerShift, shifmotor, shifting, s.displayValue, currentFillAmount, s.NitroIsRefilled};
    const Nitro::Bar bar = Nitro::Pass(n, shift, currentGear, speed, fillSpeed, dt);
    powerShift = n.reserve;
    shifmotor = n.armed;
    shifting = n.burning;
    s.displayValue = n.bar;
    currentFillAmount = n.shown;
    s.NitroIsRefilled = n.ready;

    const bool boosted = Nitro::Boosted(n);
    curTorque = boosted ? s.shiftPower : s.bikePower;
    if (AudioSource* a = bikeSounds.nitro) {
        if (shifting) {
            a->volume = Mathf::Lerp(a->volume, 1.0f, dt * 10.0f);
            if (!a->isPlaying()) a->Play();
        } else {
            // A linear fade reaches exactly 0, which the stop test below needs; a Lerp would only
            // come near it. Called twice a step, it takes about a quarter of a second from full
            // volume.
            a->volume = Mathf::MoveTowards(a->volume, 0.0f, 2.0f * dt);
            if (a->volume == 0.0f && a->isPlaying()) a->Stop();
        }
    }
    for (const Ref<ParticleSystem>& p : {bikeParticles.shiftParticle1, bikeParticles.shiftParticle2})
        if (p)
            p->emission.rateOverTime =
                Mathf::Lerp(p->emission.rateOverTime, boosted ? Nitro::kExhaustRate : 0.0f, dt * 10.0f);
    if (bar == Nitro::Bar::Burned) {
        ShowNitroBurn(s.displayValue);
    } else if (bar == Nitro::Bar::Refilled) {
        // A refill shows the stored shown amount and not displayValue, which is what a burn shows.
        if (Image* filler = BikeSceneHud::Instance ? BikeSceneHud::Instance->NitroFiller.get() : nullptr)
            filler->fillAmount = currentFillAmount;
    }
}

void BikeControl::SetEffectEmission(int index, bool on) {
    GameObject* fx = Particle[static_cast<size_t>(index)];
    if (!fx) return;
    if (auto* ps = fx->GetComponentInChildren<ParticleSystem>()) ps->emission.enabled = on;
}

// Picks sound and colour by the tag of the ground, then chooses between loose-ground dust, silence
// and skidding. Without an effect instance for the wheel it does nothing.
void BikeControl::WheelEffects(int index, const WheelHit& hit, float dt) {
    GameObject* fx = Particle[static_cast<size_t>(index)];
    if (!fx) return;
    if (!effectPlaced_[static_cast<size_t>(index)]) {
        // Moved to the wheel where it first meets the ground, with the suspension settled.
        const WheelComponent& w = wheels[static_cast<size_t>(index)];
        fx->transform()->SetPositionAndRotation(w.wheel ? w.wheel->transform()->position() : transform()->position(),
                                                Quaternion::identity());
        effectPlaced_[static_cast<size_t>(index)] = true;
    }
    AudioSource* audio = fx->GetComponent<AudioSource>();
    ParticleSystem* ps = fx->GetComponentInChildren<ParticleSystem>();
    const float sideSlip = std::fabs(hit.sidewaysSlip);
    const std::string& surface = hit.collider ? hit.collider->tag() : std::string();
    bool dusty = false;
    // The loop does not stop at a match, so with duplicate tags the last entry decides. A tag not
    // in the list counts as not dusty and keeps the previous clip and colour.
    for (const HitGround& g : bikeSetting.hitGround) {
        if (g.tag != surface) continue;
        dusty = g.grounded;
        if (audio) {
            // The skid clip is chosen from a side slip of 0.5, before skidding starts at 0.6, so
            // it is in place when the sound begins. Going back to the rolling clip waits until the
            // source has stopped playing.
            if ((brake || sideSlip > 0.5f) && speed > 1.0f) audio->clip = g.brakeSound;
            else if (audio->clip != g.groundSound && !audio->isPlaying()) audio->clip = g.groundSound;
        }
        if (ps) ps->main.startColor = g.brakeColor;
    }
    const bool rear = index == 1;
    if (dusty && speed > 5.0f && !brake) {
        if (ps) ps->emission.enabled = true;
        if (audio) {
            audio->volume = 0.5f;
            if (!audio->isPlaying()) audio->Play();
        }
        return;
    }
    bool skidding = brake || sideSlip > 0.6f;
    if (!skidding || speed <= 1.0f) {
        if (ps) ps->emission.enabled = false;
        if (audio) audio->volume = Mathf::Lerp(audio->volume, 0.0f, dt * 10.0f);
    } else if (accel < 0.0f || rear) {
        if (audio && !audio->isPlaying()) audio->Play();
        if (ps) ps->emission.enabled = true;
        if (audio) audio->volume = Mathf::Clamp(speed / 60.0f, 0.0f, 1.0f);
    }
}

// Crossfades three loops by engine pitch. Out of gear 0 with the pitch off its base value, the
// high loop takes over while revs rise or throttle is held, and the low loop otherwise. A running
// shiftTime, counted down by 0.1 per step, forces the low loop, so a gear change is heard as a
// dip.
void BikeControl::EngineSound() {
    const BikeSetting& s = bikeSetting;
    Pitch = BikeMath::EnginePitch(motorRPM, s.idleRPM, s.shiftUpRPM);
    shiftTime = Mathf::MoveTowards(shiftTime, 0.0f, 0.1f);
    AudioSource* idle = bikeSounds.IdleEngine;
    AudioSource* low = bikeSounds.LowEngine;
    AudioSource* high = bikeSounds.HighEngine;
    if (Pitch != 1.0f && currentGear != 0) {
        // The idle loop fades as the pitch climbs: its target is 0.6 at pitch 1.2.
        if (idle) idle->volume += ((1.8f - Pitch) - idle->volume) * 0.1f;
        bool rising = (Pitch > PitchDelay || accel > 0.0f) && shiftTime == 0.0f;
        SetVolumeTowards(low, rising ? 0.0f : 1.0f, 0.2f);
        SetVolumeTowards(high, rising ? 1.0f : 0.0f, 0.2f);
        if (low) low->pitch = Pitch;
        if (high) high->pitch = Pitch;
        PitchDelay = Pitch;
    } else {
        SetVolumeTowards(idle, 1.0f, 0.1f);
        SetVolumeTowards(low, 0.5f, 0.1f);
        SetVolumeTowards(high, 0.0f, 0.1f);
    }
}

void BikeControl::Update() {
    const float dt = Time::deltaTime;
    BikeSetting& s = bikeSetting;
    if (activeControl && !s.automaticGear) {
        if (Input::GetKeyDown(KeyCode::PageUp)) ShiftUp();
        if (Input::GetKeyDown(KeyCode::PageDown)) ShiftDown();
    }
    // Smoothed twice, first the steering and then the lean, so the body follows the handlebar with
    // a delay. The lean scales with speed up to 100: half at 50, none at rest.
    steer2 = Mathf::LerpAngle(steer2, -steer * s.maxSteerAngle, dt * 10.0f);
    MotorRotation =
        Mathf::LerpAngle(MotorRotation, steer2 * s.maxTurn * Mathf::Clamp(speed / 100.0f, 0.0f, 1.0f), dt * 5.0f);
    // Composed from the stored rest rotation each frame, so the angle does not add up over frames.
    if (s.bikeSteer && wheels[0].collider)
        s.bikeSteer->transform()->SetLocalRotation(SteerRotation *
                                                   Quaternion::Euler(0.0f, wheels[0].collider->steerAngle, 0.0f));

    GameObject* body = s.MainBody;
    if (crash) {
        if (body) body->transform()->SetLocalRotation(Quaternion::identity());
        Wheelie = 0.0f;
    } else {
        const float righting = RightingRoll();
        Wheelie = Mathf::Clamp(Wheelie, 0.0f, s.maxWheelie);
        if (shifting) {
            // The lift grows more slowly at speed: speedWheelie degrees per second at 50, half
            // that at 100. The check above keeps a standing bike from dividing by zero.
            if (speed > 0.0f) Wheelie += s.speedWheelie * dt / (speed / 50.0f);
        } else {
            Wheelie = Mathf::MoveTowards(Wheelie, 0.0f, s.speedWheelie * 2.0f * dt * 1.3f);
        }
        if (body) body->transform()->SetLocalRotation(Quaternion::Euler(-Wheelie, 0.0f, MotorRotation + righting));
        // Multiplied on the right, so the correction turns about the bike's own forward axis and
        // leaves its heading and pitch alone.
        if (myRigidbody) myRigidbody->MoveRotation(myRigidbody->rotation() * Quaternion::Euler(0.0f, 0.0f, righting));
    }
    PublishRPM();
}

// Chooses a reference up direction between world vertical and the deck, then returns the angle
// from the bike's up to it. With the nose steep, flipRotate keeps its last value because the world
// roll is unreliable there.
float BikeControl::RightingRoll() {
    Transform* t = transform();
    const Vector3 fwd = t->forward();
    const bool steep = std::fabs(fwd.y) >= kSteepNose;
    if (!steep) {
        float roll = t->eulerAngles().z;
        flipRotate = (roll > 90.0f && roll < 270.0f) ? 180.0f : 0.0f;
    }
    // On a deck steeper than 45° or overhead, as round a loop, the bike is righted to the deck
    // under its wheels rather than to the world vertical: such a deck banks and twists, and a
    // body held to the world's roll would yaw off it as it pitches round.
    Vector3 deck;
    const Collider* under = nullptr;
    for (const WheelComponent& w : wheels) {
        WheelHit hit;
        if (w.collider && w.collider->GetGroundHit(hit)) deck += hit.normal, under = hit.collider;
    }
    float k = 0.0f;
    if (deck.SqrMagnitude() > 1e-6f) {
        deck = deck.Normalized();
        // A deck normal with y 0.65 gives 0.25, which the smoothing below turns into about 0.16; y
        // 0.6 gives 0.5 both times. The smoothing avoids a jerk where the blend starts and ends.
        k = steep ? 1.0f : Mathf::Clamp01((kDeckRightingFrom - deck.y) / (kDeckRightingFrom - kDeckRightingFull));
        k = k * k * (3.0f - 2.0f * k);
        // The wheels felt the deck where the body was before this step; a loop's deck twists
        // by a degree or two a step, so look again under the body where it is now.
        RaycastHit now;
        // Only the layer of the last touched deck is searched, so the bike's other surroundings
        // are less likely to be hit. If the ray misses, the wheels' averaged normal stands.
        if (k > 0.0f && under &&
            Physics::Raycast(t->position(), -t->up(), now, kDeckProbe, 1 << under->gameObject()->layer,
                             QueryTriggerInteraction::Ignore))
            deck = now.normal;
    }
    if (k <= 0.0f) {
        // Nose (nearly) straight up or down in the air the roll about the world vertical is
        // undefined (a tilt of a degree reads as tens of degrees): the roll lock alone holds it.
        if (steep) return 0.0f;
        // A roll of 5 gives −5, and 185 also gives −5, so an overturned bike settles upside down
        // instead of being swung upright. 355 gives −355, the same turn as 5.
        return flipRotate - t->localEulerAngles().z;  // 0, or 180 upside down
    }
    Vector3 ref = (flipRotate > 90.0f ? Vector3::down() : Vector3::up()) * (1.0f - k) + deck * k;
    // Removes the part along the forward axis so that only roll is measured. If almost nothing is
    // left, the reference points along the nose and no roll can be derived from it.
    ref -= fwd * Vector3::Dot(ref, fwd);
    if (ref.SqrMagnitude() < 1e-6f) return 0.0f;
    return Vector3::SignedAngle(t->up(), ref.Normalized(), fwd);
}

void BikeControl::ShiftUp() {
    Gearbox::State g = GearNow();
    // A refused shift returns before the sound and before Keep, so the bike's gear state is
    // unchanged.
    if (!Box().ShiftUp(g, static_cast<float>(Time::timeSinceLevelLoad))) return;
    if (AudioSource* a = bikeSounds.switchGear) a->Play();
    Keep(g);
}

void BikeControl::ShiftDown() {
    Gearbox::State g = GearNow();
    if (!Box().ShiftDown(g, static_cast<float>(Time::timeSinceLevelLoad))) return;
    if (AudioSource* a = bikeSounds.switchGear) a->Play();
    Keep(g);
}

void BikeControl::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("CollectableStar")) return;
    // The object destroyed is the one holding the particle system at or above the trigger, not
    // necessarily the trigger's own. The power-up effects start even if none is found.
    if (auto* star = other->GetComponentInParent<ParticleSystem>()) Object::Destroy(star->gameObject());
    SceneCalls::Broadcast(playerCharacterContol, "ElectricShockParticles", true);
    if (GameObject* p = bikeParticles.BikeElectricShockParticle1) p->SetActive(true);
    if (GameObject* p = bikeParticles.BikeElectricShockParticle2) p->SetActive(true);
    if (AudioSource* a = bikeSounds.PowerUpSound) a->Play();
    if (BikeSceneHud* hud = BikeSceneHud::Instance; hud && hud->PowerUpImage) {
        hud->PowerUpImage->SetActive(true);
        if (auto* tween = hud->PowerUpImage->GetComponent<TweenComponent>()) tween->Restart();
    }
    Invoke("TurnOffElectricShockParticles", 2.5f);
}

// Undoes each thing OnTriggerEnter switched on. The tween is paused while its image is still
// active, then the image is hidden.
void BikeControl::TurnOffElectricShockParticles() {
    SceneCalls::Broadcast(playerCharacterContol, "ElectricShockParticles", false);
    if (GameObject* p = bikeParticles.BikeElectricShockParticle1) p->SetActive(false);
    if (GameObject* p = bikeParticles.BikeElectricShockParticle2) p->SetActive(false);
    if (AudioSource* a = bikeSounds.PowerUpSound) a->Stop();
    if (BikeSceneHud* hud = BikeSceneHud::Instance; hud && hud->PowerUpImage) {
        if (auto* tween = hud->PowerUpImage->GetComponent<TweenComponent>()) tween->Pause();
        hud->PowerUpImage->SetActive(false);
    }
}

void BikeControl::OnCollisionEnter(const Collision& /*c*/) {
    if (AudioSource* a = bikeSounds.lowCrash) {
        // Stopping first restarts the clip from its beginning, so a hit during the previous crash
        // sound is still heard. The force of the collision is not considered.
        a->Stop();
        a->Play();
    }
}

}  // namespace nr
