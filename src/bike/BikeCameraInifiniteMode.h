#pragma once
#include "bike/BikeCamera.h"

namespace nr {

class AudioSource;
class BikeControlInfiniteMode;
class Image;
class SteerAwayAssist;

// The endless highway's chase camera: follows the endless bike at a fixed pitch, sweeps
// forward and over the crash while holding its height above the ground, and hosts the endless
// controls: the steering buttons (held to steer, centred on release) and the boost button with
// its gauge (drains while held, locks for a cool-down when dry, then refills).
class BikeCameraInifiniteMode : public BikeCamera {
    NR_COMPONENT(BikeCameraInifiniteMode, BikeCamera);

public:
    static BikeCameraInifiniteMode* Instance;

    float OriginalDistance = 5.0f;  // m, `distance` when created
    float initialHeight = 0.0f;     // m, camera height when it starts
    float targetHeight = 0.0f;
    float heightAdjustSpeed = 1.0f;

    bool LeftButtonPressing = false;
    bool RightButtonPressing = false;
    float displayValue = 1.0f;  // boost gauge 0..1
    float fillSpeed = 1.0f;     // gauge drain and refill per second
    Ref<Image> NitroFillerImage;
    bool BoostNow = false;
    bool BoostPressing = false;
    bool StartTimer = false;  // the gauge ran dry: locked for a cool-down
    float timer = 0.0f;
    float RefillTime = 2.0f;  // cool-down, counted at half the game time (so 2 × this in seconds)
    // The HUD's boost flame: shown (its tween restarted) on boost in, hidden on boost out.
    Ref<GameObject> BoostAnimator;
    Ref<AudioSource> BoostSound;
    bool RefillImageNow = false;  // the gauge gains another 0.5 per second while set
    Ref<SteerAwayAssist> OC;      // the road-edge assist; taken from the bike when empty

    static constexpr float kCrashPitch = 30.0f;     // degrees down: the crash view's steepest look
    static constexpr float kCrashClearance = 2.0f;  // m, the crash view's least height over what is below

    // The endless bike followed (empty before the target is taken).
    BikeControlInfiniteMode* bike() const;

    void BikeSteer(float amount);
    void LeftSteerButtonPressing(bool IsPressingBtn);
    void RightSteerButtonPressing(bool IsPressingBtn);
    void AddBoost(bool input);
    void CameraSwitch();
    void RestBike();
    void ChangeBikeCameraSmooth(float SmoothValue);
    void ChangeSmoothAfterSwitch();

    // The boost gauge for one frame of `dt` seconds, then the dry-gauge cut-off.
    void BoostGauge(float dt);
    // Centres the steering when no steering button is held and no assist owns it.
    void SteeringReleaseCheck();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool SteerAway() const;
    void CrashSweep(float dt);
};

}  // namespace nr
