/*
 * Extends the chase camera with steering buttons, a boost gauge with a lock-out, and a camera move
 * over a crash. Button calls mostly record state, which LateUpdate acts on once per frame: it
 * refreshes the target's components, lets one rule place the camera (crash before fixed view
 * before chase), then handles steering release and the gauge. AddBoost and BoostGauge share the
 * gauge value and BoostNow: the first starts or stops a boost, the second drains, locks and
 * refills, and calls the first to end an empty one. Camera switches, crashes and the chase yaw
 * share `smooth`.
 */
#include "bike/BikeCameraInifiniteMode.h"

#include <algorithm>

#include "bike/BikeControlInfiniteMode.h"
#include "platform/math/Mathf.h"
#include "bike/SteerAwayAssist.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/object/StaticReset.h"
#include "platform/object/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenComponent.h"
#include "platform/ui/Image.h"

namespace nr {

BikeCameraInifiniteMode* BikeCameraInifiniteMode::Instance = nullptr;

NR_STATIC_RESET(BikeCameraInifiniteModeInstance, { BikeCameraInifiniteMode::Instance = nullptr; });

void BikeCameraInifiniteMode::Reflect(TypeBuilder<BikeCameraInifiniteMode>& t) {
    t.Field("OriginalDistance", &BikeCameraInifiniteMode::OriginalDistance);
    t.Field("initialHeight", &BikeCameraInifiniteMode::initialHeight);
    t.Field("targetHeight", &BikeCameraInifiniteMode::targetHeight);
    t.Field("heightAdjustSpeed", &BikeCameraInifiniteMode::heightAdjustSpeed);
    t.Field("LeftButtonPressing", &BikeCameraInifiniteMode::LeftButtonPressing);
    t.Field("RightButtonPressing", &BikeCameraInifiniteMode::RightButtonPressing);
    t.Field("displayValue", &BikeCameraInifiniteMode::displayValue);
    t.Field("fillSpeed", &BikeCameraInifiniteMode::fillSpeed);
    t.Field("NitroFillerImage", &BikeCameraInifiniteMode::NitroFillerImage);
    t.Field("BoostNow", &BikeCameraInifiniteMode::BoostNow);
    t.Field("BoostPressing", &BikeCameraInifiniteMode::BoostPressing);
    t.Field("StartTimer", &BikeCameraInifiniteMode::StartTimer);
    t.Field("timer", &BikeCameraInifiniteMode::timer);
    t.Field("RefillTime", &BikeCameraInifiniteMode::RefillTime);
    t.Field("BoostAnimator", &BikeCameraInifiniteMode::BoostAnimator);
    t.Field("BoostSound", &BikeCameraInifiniteMode::BoostSound);
    t.Field("RefillImageNow", &BikeCameraInifiniteMode::RefillImageNow);
    t.Field("OC", &BikeCameraInifiniteMode::OC);
    t.Method("BikeSteer", &BikeCameraInifiniteMode::BikeSteer);
    t.Method("LeftSteerButtonPressing", &BikeCameraInifiniteMode::LeftSteerButtonPressing);
    t.Method("RightSteerButtonPressing", &BikeCameraInifiniteMode::RightSteerButtonPressing);
    t.Method("AddBoost", &BikeCameraInifiniteMode::AddBoost);
    t.Method("CameraSwitch", &BikeCameraInifiniteMode::CameraSwitch);
    t.Method("RestBike", &BikeCameraInifiniteMode::RestBike);
    t.Method("ChangeBikeCameraSmooth", &BikeCameraInifiniteMode::ChangeBikeCameraSmooth);
    t.Method("ChangeSmoothAfterSwitch", &BikeCameraInifiniteMode::ChangeSmoothAfterSwitch);
}

// Null when there is no bike script or it is another kind of BikeControl, so callers test the
// result.
BikeControlInfiniteMode* BikeCameraInifiniteMode::bike() const {
    return dynamic_cast<BikeControlInfiniteMode*>(bikeScript.get());
}

void BikeCameraInifiniteMode::Awake() {
    Instance = this;
    OriginalDistance = distance;
}

void BikeCameraInifiniteMode::OnDestroy() {
    // A later camera's Awake takes Instance over; destroying the earlier camera must then leave
    // the newer pointer alone.
    if (Instance == this) Instance = nullptr;
}

void BikeCameraInifiniteMode::Start() {
    // Has to come first: bike() below reads bikeScript, which TakeTarget fills.
    TakeTarget();
    // CrashSweep adds this to the ground height: a start at y 3 gives a targetHeight of 3.5 over
    // ground at 0.5.
    initialHeight = transform()->position().y;
    targetHeight = initialHeight;
    if (!OC)
        if (BikeControlInfiniteMode* b = bike()) OC = b->OC;
}

// While this is true BikeSteer drops bike input and SteeringReleaseCheck does not zero it, so
// neither disturbs the steerAmount in force.
bool BikeCameraInifiniteMode::SteerAway() const { return OC && OC->SteerAwayNow; }

void BikeCameraInifiniteMode::BikeSteer(float amount) {
    if (isGlider) {
        BikeCamera::BikeSteer(amount);
        return;
    }
    if (SteerAway()) return;
    if (bikeScript) bikeScript->steerAmount = amount;
}

// One flag per side lets a button be released while the other is held without the steering
// dropping to zero.
void BikeCameraInifiniteMode::LeftSteerButtonPressing(bool IsPressingBtn) { LeftButtonPressing = IsPressingBtn; }

void BikeCameraInifiniteMode::RightSteerButtonPressing(bool IsPressingBtn) { RightButtonPressing = IsPressingBtn; }

void BikeCameraInifiniteMode::AddBoost(bool input) {
    BikeControlInfiniteMode* b = bike();
    // Set even when the gauge is too low to engage, so BoostGauge still drains what is left and
    // then starts the lock-out.
    BoostPressing = BoostNow = input;
    if (input) {
        // A press on a nearly empty gauge is remembered but does not engage.
        if (displayValue <= 0.1f) return;
        if (GameObject* a = BoostAnimator) {
            a->SetActive(true);
            if (auto* tw = a->GetComponent<TweenComponent>()) tw->Restart();
        }
        if (b) b->AccelBoost = true;
        if (AudioSource* s = BoostSound) s->Play();
        return;
    }
    // BoostGauge also comes through here on repeated frames during the lock-out, so this branch
    // has to tolerate being run with no boost active.
    if (GameObject* a = BoostAnimator) a->SetActive(false);
    if (b) b->AccelBoost = false;
    if (AudioSource* s = BoostSound) s->Stop();
}

void BikeCameraInifiniteMode::CameraSwitch() {
    // A short smoothing time lets the chase yaw catch up quickly; half a second later the control
    // mode's own value is applied.
    smooth = 0.25f;
    // Called by name, so the string has to match the one registered in Reflect.
    Invoke("ChangeSmoothAfterSwitch", 0.5f);
    BikeCamera::CameraSwitch();
}

void BikeCameraInifiniteMode::RestBike() {
    if (restTime != 0.0f || !myRigidbody || !target) return;
    Vector3 p = target->transform()->position();
    // Keeps x and fixes the rest: a bike at (-350, 0.2, 5) goes to (-350, 1, 2).
    target->transform()->SetPosition({p.x, 1.0f, 2.0f});
    myRigidbody->AddForce(Vector3::up() * 500000.0f);
    myRigidbody->MoveRotation(Quaternion::Euler(0.0f, -90.0f, 0.0f));
    // LateUpdate counts this down to exactly zero, which the equality test at the top relies on.
    restTime = 2.0f;
}

void BikeCameraInifiniteMode::ChangeBikeCameraSmooth(float SmoothValue) { smooth = SmoothValue; }

void BikeCameraInifiniteMode::ChangeSmoothAfterSwitch() {
    BikeControlInfiniteMode* b = bike();
    if (!b) return;
    // A control mode other than these two leaves smooth as it is.
    if (b->controlMode == InfiniteControlMode::touch) smooth = 0.25f;
    else if (b->controlMode == InfiniteControlMode::tilt) smooth = 2.0f;
}

// A press needs more than 0.1 to engage, but a running boost drains on to 0.01. With fillSpeed
// 0.25 a full gauge lasts about 4 s.
void BikeCameraInifiniteMode::BoostGauge(float dt) {
    if (BoostNow) {
        if (displayValue > 0.01f) {
            displayValue -= fillSpeed * dt;
            if (Image* img = NitroFillerImage) img->fillAmount = displayValue;
        } else {
            StartTimer = true;
        }
    } else if (displayValue < 1.0f && !StartTimer) {
        displayValue += fillSpeed * dt;
        if (Image* img = NitroFillerImage) img->fillAmount = displayValue;
    }
    if (StartTimer) {
        // Time counts at half rate, so the lock-out lasts twice RefillTime: 2 means about 4 s. The
        // refill above waits until it is over.
        timer += dt * 0.5f;
        if (timer > RefillTime) {
            StartTimer = false;
            timer = 0.0f;
        }
    }
    // Ends the boost that emptied the gauge, and cancels a new press while the lock-out runs and
    // the gauge is under 0.1.
    if (displayValue < 0.1f && StartTimer) AddBoost(false);
}

void BikeCameraInifiniteMode::SteeringReleaseCheck() {
    // Checked every frame, so outside steer-away an amount given to BikeSteer lasts only while a
    // button flag is set.
    if (!LeftButtonPressing && !RightButtonPressing && !SteerAway() && bikeScript) bikeScript->steerAmount = 0.0f;
}

void BikeCameraInifiniteMode::CrashSweep(float dt) {
    smooth = 0.25f;
    // The view tips down over the crash at 100°/s, but only until it looks down kCrashPitch:
    // turned further, the frame is nothing but tarmac, and past 90° it rolls over onto the sky.
    Vector3 e = transform()->eulerAngles();
    // Turns an angle such as 350 into -10; otherwise a camera looking slightly upwards would count
    // as already past kCrashPitch and never tip down.
    float pitch = Mathf::DeltaAngle(0.0f, e.x);
    if (pitch < kCrashPitch) pitch = std::min(pitch + dt * 100.0f, kCrashPitch);
    transform()->SetRotation(Quaternion::Euler(pitch, e.y, 0.0f));
    // Forward along the road, not along the tipped view: the camera passes over the wreck
    // instead of diving into the road in front of it.
    Vector3 ahead = transform()->forward();
    ahead.y = 0.0f;
    if (ahead.SqrMagnitude() > 1e-6f) transform()->Translate(ahead.Normalized() * (10.0f * dt), Space::World);
    RaycastHit hit;
    // Cast after the move, so it finds the ground under the new position. On a miss the previous
    // targetHeight stays in use.
    bool ground = Physics::Raycast(transform()->position(), Vector3::down(), hit, Mathf::Infinity, ~0,
                                   QueryTriggerInteraction::Ignore);
    if (ground) targetHeight = hit.point.y + initialHeight;
    Vector3 p = transform()->position();
    // Closes a share of the gap per frame: heightAdjustSpeed 5 at 0.02 s is 10%, so a camera 2 m
    // off moves 0.2 m.
    p.y = Mathf::Lerp(p.y, targetHeight, heightAdjustSpeed * dt);
    // However the blend lags, the camera never sinks to the road (or through a car roof).
    if (ground) p.y = std::max(p.y, hit.point.y + kCrashClearance);
    transform()->SetPosition(p);
}

void BikeCameraInifiniteMode::LateUpdate() {
    if (!target) return;
    // For a target changed after Start, TakeTarget also zeroes the yaw velocity left over from
    // following the old one.
    if (target.get() != setUpFor_) TakeTarget();
    const float dt = Time::deltaTime;
    bikeScript = target->GetComponent<BikeControl>();
    myRigidbody = target->GetComponent<Rigidbody>();

    if (Input::GetKeyDown(KeyCode::G)) RestBike();
    DeveloperKeys();
    restTime = Mathf::MoveTowards(restTime, 0.0f, dt);
    // Adds charge even during the lock-out. From empty it reaches 0.1 after 0.2 s, and above that
    // BoostGauge no longer cancels a press.
    if (RefillImageNow) displayValue += 0.5f * dt;
    if (Input::GetKeyDown(KeyCode::C)) CameraSwitch();

    if (bikeScript && bikeScript->crash) {
        CrashSweep(dt);
    } else if (Switch != 0) {
        ViewPointRule(dt);
    } else {
        // Yaw turns the short way round, so 350 to 10 is a turn of 20 degrees. yVelocity carries
        // the turning rate into the next frame.
        float yaw = Mathf::SmoothDampAngle(transform()->eulerAngles().y, target->transform()->eulerAngles().y,
                                           yVelocity, smooth, Mathf::Infinity, dt);
        // Pitch is fixed at Angle and ignores the bike's own, so bumps and wheelies do not nod the
        // view.
        transform()->SetRotation(Quaternion::Euler(Angle, yaw, 0.0f));
        // Uses the rotation just set to find the direction behind the bike, so it has to come
        // after it.
        PlaceBehind();
    }
    SteeringReleaseCheck();
    BoostGauge(dt);
}

}  // namespace nr
