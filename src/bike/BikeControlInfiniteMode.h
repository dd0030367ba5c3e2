#pragma once
#include "bike/BikeControl.h"
#include "bike/InfiniteControlMode.h"

namespace nr {

class BikeSceneHud;
class SteerAwayAssist;

// The endless highway's motorbike. It drives like the career bike (engine, gearbox, brakes,
// grip, nitro, lean, wheelie) but never steers its wheels: the road runs along world X (the bike
// faces yaw −90, towards −X), the bike slides across the lanes (+Z) in proportion to the
// steering, is turned back to face along the road, a booster pushes it on while boost is held,
// and the throttle is open unless the brake is held.
class BikeControlInfiniteMode : public BikeControl {
    NR_COMPONENT(BikeControlInfiniteMode, BikeControl);

public:
    static float tempSPEED;
    static float tempRPM;

    // Rate at which the bike is turned back to face along the road.
    float SidewaysMove = 1.0f;
    // Lateral slide factor.
    float SideMovement = 1.0f;

    Ref<BikeSceneHud> InfModeGameController;  // owner of the control-set HUD
    Ref<SteerAwayAssist> OC;                  // the road-edge assist (may be empty)
    float movespeed = 1.0f;                   // tilt steering factor
    bool AccelBoost = false;                  // boost engaged
    float newTorque = 0.0f;
    float boosterPower = 2.0f;  // forward push, m/s per application (two per step)
    float minBoosterPower = 0.0f;
    float maxBoosterPower = 5.0f;
    float boostChangeAmount = 0.2f;

    // Back onto the road after a crash: up 1 m, onto the lane at z = 0.8.
    void ResetBikePosition();
    void IncreaseBooster();
    void DecreaseBooster();

    void Start() override;
    void ReadInputs() override;
    // The torque pass without wheel steering: drive, booster, lane slide and heading.
    void TorquePass(float efficiency, float dt) override;

protected:
    // This bike's HUD has no nitro bar: the burn is not shown, and the reserve never refills.
    void ShowNitroBurn(float) override {}
    void PublishSpeed() override { tempSPEED = speed; }
    void PublishRPM() override { tempRPM = motorRPM; }
};

}  // namespace nr
