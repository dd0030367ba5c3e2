#pragma once
#include "platform/object/TypeRegistry.h"

namespace nr {

class BikeControl;
struct Collision;

// Declares a career-bike crash worth the name by setting the bike's `crash`: the body (not the
// wheels) hits something at `hardHitSpeed` or more along the contact normal, or the bike stays
// tipped past `tippedUp` (its up axis' world height) without a wheel on the ground for
// `tippedSeconds`. The rider (BikeAnimation) throws itself off when `crash` is set and clears it
// when it is seated again. Sits on the bike's root beside BikeControl.
class BikeCrashSensor : public Component {
    NR_COMPONENT(BikeCrashSensor, Component);

public:
    float hardHitSpeed = 10.0f;  // m/s along the contact normal
    float tippedUp = 0.3f;       // world height of the bike's up axis (1 upright, 0 on its side)
    float tippedSeconds = 0.6f;  // s
    float tippedFor = 0.0f;      // s the bike has been tipped so far
    float lastImpact = 0.0f;     // m/s, the hardest body impact seen (for tuning)

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& c) override;

private:
    BikeControl* bike_ = nullptr;
};

}  // namespace nr
