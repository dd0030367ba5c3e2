/*
 * Turns player input into forward drive, a boosted push and a lateral slide for a bike that never
 * turns its wheels. Start picks touch or tilt from the stored choice, ReadInputs turns that choice
 * into `accel` and `steer`, and TorquePass spends `steer` as sideways movement instead of wheel
 * angle. The booster's power carries over from step to step, so a boost builds up and fades
 * gradually.
 */
#include "bike/BikeControlInfiniteMode.h"

#include <string>

#include <spdlog/spdlog.h>

#include "bike/BikeCameraInifiniteMode.h"
#include "platform/math/Mathf.h"
#include "bike/BikeSceneHud.h"
#include "bike/SteerAwayAssist.h"
#include "core/PlayerPrefsManager.h"
#include "platform/input/Input.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace nr {

// Shared by all bikes of this class: the last one to publish its speed or engine speed overwrites
// the value.
float BikeControlInfiniteMode::tempSPEED = 0.0f;
float BikeControlInfiniteMode::tempRPM = 0.0f;

NR_STATIC_RESET(BikeControlInfiniteModeShared, {
    BikeControlInfiniteMode::tempSPEED = 0.0f;
    BikeControlInfiniteMode::tempRPM = 0.0f;
});

void BikeControlInfiniteMode::Reflect(TypeBuilder<BikeControlInfiniteMode>& t) {
    t.Field("SidewaysMove", &BikeControlInfiniteMode::SidewaysMove);
    t.Field("SideMovement", &BikeControlInfiniteMode::SideMovement);
    t.Field("InfModeGameController", &BikeControlInfiniteMode::InfModeGameController);
    t.Field("OC", &BikeControlInfiniteMode::OC);
    t.Field("movespeed", &BikeControlInfiniteMode::movespeed);
    t.Field("AccelBoost", &BikeControlInfiniteMode::AccelBoost);
    t.Field("newTorque", &BikeControlInfiniteMode::newTorque);
    t.Field("boosterPower", &BikeControlInfiniteMode::boosterPower);
    t.Field("minBoosterPower", &BikeControlInfiniteMode::minBoosterPower);
    t.Field("maxBoosterPower", &BikeControlInfiniteMode::maxBoosterPower);
    t.Field("boostChangeAmount", &BikeControlInfiniteMode::boostChangeAmount);
    t.Method("ResetBikePosition", &BikeControlInfiniteMode::ResetBikePosition);
    t.Method("IncreaseBooster", &BikeControlInfiniteMode::IncreaseBooster);
    t.Method("DecreaseBooster", &BikeControlInfiniteMode::DecreaseBooster);
}

// A stored choice other than 2 or 3 leaves both the control mode and the HUD as they were.
void BikeControlInfiniteMode::Start() {
    int mode = PlayerPrefsManager::GetSelectedControls();
    if (mode != 2 && mode != 3) return;
    controlMode = mode == 2 ? InfiniteControlMode::touch : InfiniteControlMode::tilt;
    if (InfModeGameController) InfModeGameController->ShowControls(mode);
}

// Keeps x, so distance along the road is not lost. Rotation and velocity are not touched here.
void BikeControlInfiniteMode::ResetBikePosition() {
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x, p.y + 1.0f, 0.8f});
}

namespace {
// The booster is stepped twice a fixed step; its power is logged at debug level (it changes on
// every step of a boost), and only when it changes, not for every step it rests at a bound.
void StepBooster(float& power, float change, float lo, float hi, const char* what) {
    // Clamp returns the bound itself, so the exact comparison below holds at rest: with a change
    // of 0.2 and a maximum of 5, 4.9 becomes 5, and the next call finds 5 again and returns.
    float next = Mathf::Clamp(power + change, lo, hi);
    if (next == power) return;
    power = next;
    spdlog::debug("{}{}", what, power);
}
}  // namespace

void BikeControlInfiniteMode::IncreaseBooster() {
    StepBooster(boosterPower, boostChangeAmount, minBoosterPower, maxBoosterPower, "Booster up: ");
}

void BikeControlInfiniteMode::DecreaseBooster() {
    StepBooster(boosterPower, -boostChangeAmount, minBoosterPower, maxBoosterPower, "Booster down: ");
}

void BikeControlInfiniteMode::ReadInputs() {
    // Full throttle unless the brake is held; with the brake held the throttle button still wins.
    auto throttle = [this] {
        accel = ButtonAccel();
        if (accelBack == 0.0f) accel = 1.0f;
    };
    // While `activeControl` is off, the base class alone decides the inputs.
    if (!activeControl) {
        BikeControl::ReadInputs();
        return;
    }
    switch (controlMode) {
        case InfiniteControlMode::touch:
            throttle();
            steer = Mathf::MoveTowards(steer, steerAmount, kTouchSteerStep);
            break;
        case InfiniteControlMode::tilt:
            accel = 0.0f;
            // A crashed bike drops its steering at once and keeps the zero throttle set above,
            // since throttle() is not called.
            if (crash) {
                steer = 0.0f;
            } else {
                // Steering can reach 10 either way here, and it changes by at most 30 per second:
                // 0.6 in a step of 0.02 s.
                float want = Mathf::Clamp(Input::acceleration.x * movespeed, -10.0f, 10.0f);
                steer = Mathf::MoveTowards(steer, want, Time::fixedDeltaTime * 30.0f);
                throttle();
            }
            break;
        default:
            BikeControl::ReadInputs();
            break;
    }
}

// Moves the transform directly on top of the wheel drive. A wheel without a collider skips the
// whole loop body, so it also takes away its share of booster, slide and heading blend.
void BikeControlInfiniteMode::TorquePass(float efficiency, float dt) {
    const BikeSetting& s = bikeSetting;
    int gear = Mathf::Clamp(currentGear, 0, static_cast<int>(s.gears.size()) - 1);
    // The empty check comes before the indexing, because with no gears the clamp above has no
    // valid index to give.
    newTorque = s.gears.empty() ? 0.0f : s.gears[static_cast<size_t>(gear)] * curTorque * efficiency;
    BikeCameraInifiniteMode* cam = BikeCameraInifiniteMode::Instance;
    // Each part below runs once per wheel, so twice per step: the booster moves by twice its
    // change amount and the slide and the heading blend are applied twice.
    for (WheelComponent& w : wheels) {
        WheelCollider* c = w.collider;
        if (!c) continue;
        if (w.drive) DriveWheel(*c, efficiency);

        // Boost fades while the camera's StartTimer is set, even if AccelBoost is on; without a
        // camera AccelBoost alone decides.
        if (!AccelBoost || (cam && cam->StartTimer)) DecreaseBooster();
        else IncreaseBooster();
        // World space keeps the push along the road whatever way the bike is turned. At power 2
        // and a step of 0.02 s this is 0.04 m per wheel.
        transform()->Translate(Vector3{-1.0f, 0.0f, 0.0f} * (boosterPower * dt), Space::World);

        if (speed > 5.0f) {
            // The slide grows with speed between half and full strength: with maxSteerAngle 40,
            // speed 10 gives 0.25, raised to 0.5, and speed 30 gives 0.75.
            float k = Mathf::Clamp(speed / s.maxSteerAngle, 0.5f, 1.0f);
            transform()->Translate(Vector3{0.0f, 0.0f, 1.0f} * (k * steer * 1.5f * SideMovement * dt), Space::World);
        }

        // The turn back is skipped only while `steer` is exactly 1 or -1.
        if (steer != 1.0f && steer != -1.0f) {
            Quaternion q = transform()->rotation();
            Quaternion ahead = Quaternion::Euler(q.x, -90.0f, q.z);
            transform()->SetRotation(Quaternion::Lerp(q, ahead, dt * SidewaysMove));
        }
        c->steerAngle = 0.0f;
    }
}

}  // namespace nr
