#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

class BikeControl;
struct Collision;

// Declares a career-bike crash worth the name by setting the bike's `crash`: the body (not the
// wheels) hits something at `hardHitSpeed` or more along the contact normal, or the bike stays
// tipped past `tippedUp` (its up axis' world height) without a wheel on the ground for
// `tippedSeconds`, or it comes down from a flight of `landingAirTime` or more with its up axis
// more than `landingAngle` off the ground it touches (nose first, or on the tail at a steep
// pitch). The rider (BikeAnimation) throws itself off when `crash` is set and clears it when it
// is seated again. Sits on the bike's root beside BikeControl.
class BikeCrashSensor : public Component {
    NR_COMPONENT(BikeCrashSensor, Component);

public:
    float hardHitSpeed = 10.0f;   // m/s along the contact normal
    float tippedUp = 0.3f;        // world height of the bike's up axis (1 upright, 0 on its side)
    float tippedSeconds = 0.6f;   // s
    float tippedFor = 0.0f;       // s the bike has been tipped so far
    float landingAngle = 35.0f;   // degrees between the bike's up and the ground at touch-down
    float landingAirTime = 0.3f;  // s in the air before a touch-down counts as a landing
    float airFor = 0.0f;          // s both wheels have been off the ground
    float lastLanding = 0.0f;     // degrees off the ground at the last landing (for tuning)
    float lastImpact = 0.0f;      // m/s, the hardest body impact seen (for tuning)

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override;

private:
    void CheckLanding();

    BikeControl* bike_ = nullptr;
};

}  // namespace nr
