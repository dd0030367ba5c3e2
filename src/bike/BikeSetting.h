#pragma once
#include <vector>

#include "bike/HitGround.h"
#include "platform/math/Vector3.h"
#include "platform/object/FieldCodecRefs.h"
#include "platform/object/GameObject.h"

namespace nr {

// The bike's tuning. Speeds are display units (2.7 × m/s), engine speeds rev/min, torques
// N·m, angles degrees.
struct BikeSetting {
    std::vector<HitGround> hitGround;               // surface table, matched by collider tag
    Ref<GameObject> bikerMan;                       // rider root, watched by the camera
    std::vector<Ref<GameObject>> cameraSwitchView;  // alternative camera view points
    Ref<GameObject> MainBody;                       // visual body with the rider; leans and wheelies
    Ref<GameObject> bikeSteer;                      // handlebar (optional)
    float maxWheelie = 40.0f;
    float speedWheelie = 30.0f;
    float slipBrake = 3.0f;                  // rear slip target while braking with throttle
    float springs = 35000.0f;                // N/m
    float dampers = 4000.0f;                 // N·s/m
    float bikePower = 120.0f;                // torque factor without nitro
    float shiftPower = 150.0f;               // torque factor while nitro burns
    float brakePower = 8000.0f;              // N·m
    Vector3 shiftCentre{0.0f, -0.6f, 0.0f};  // centre of mass while riding, m
    float maxSteerAngle = 30.0f;
    float maxTurn = 1.5f;  // lean factor
    float shiftDownRPM = 1500.0f;
    float shiftUpRPM = 4000.0f;
    float idleRPM = 700.0f;
    float stiffness = 1.0f;  // tyre friction stiffness
    float sideGrip = 1.0f;   // scales the sideways grip curve alone (1 = the plain curve)
    bool automaticGear = true;
    std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f};  // index 0 is reverse
    float LimitBackwardSpeed = 60.0f;
    float LimitForwardSpeed = 220.0f;
    float displayValue = 1.0f;    // nitro bar level, 0..1
    bool NitroIsRefilled = true;  // nitro may be used

    static void Reflect(StructBuilder<BikeSetting>& b) {
        b.Field("hitGround", &BikeSetting::hitGround);
        b.Field("bikerMan", &BikeSetting::bikerMan);
        b.Field("cameraSwitchView", &BikeSetting::cameraSwitchView);
        b.Field("MainBody", &BikeSetting::MainBody);
        b.Field("bikeSteer", &BikeSetting::bikeSteer);
        b.Field("maxWheelie", &BikeSetting::maxWheelie);
        b.Field("speedWheelie", &BikeSetting::speedWheelie);
        b.Field("slipBrake", &BikeSetting::slipBrake);
        b.Field("springs", &BikeSetting::springs);
        b.Field("dampers", &BikeSetting::dampers);
        b.Field("bikePower", &BikeSetting::bikePower);
        b.Field("shiftPower", &BikeSetting::shiftPower);
        b.Field("brakePower", &BikeSetting::brakePower);
        b.Field("shiftCentre", &BikeSetting::shiftCentre);
        b.Field("maxSteerAngle", &BikeSetting::maxSteerAngle);
        b.Field("maxTurn", &BikeSetting::maxTurn);
        b.Field("shiftDownRPM", &BikeSetting::shiftDownRPM);
        b.Field("shiftUpRPM", &BikeSetting::shiftUpRPM);
        b.Field("idleRPM", &BikeSetting::idleRPM);
        b.Field("stiffness", &BikeSetting::stiffness);
        b.Field("sideGrip", &BikeSetting::sideGrip);
        b.Field("automaticGear", &BikeSetting::automaticGear);
        b.Field("gears", &BikeSetting::gears);
        b.Field("LimitBackwardSpeed", &BikeSetting::LimitBackwardSpeed);
        b.Field("LimitForwardSpeed", &BikeSetting::LimitForwardSpeed);
        b.Field("displayValue", &BikeSetting::displayValue);
        b.Field("NitroIsRefilled", &BikeSetting::NitroIsRefilled);
    }
};

}  // namespace nr
