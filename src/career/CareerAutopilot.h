#pragma once
#include "platform/math/Vector3.h"
#include "platform/object/FieldCodecRefs.h"

namespace nr {

class BikeControl;
class lookAtDest;

// The built-in career rider (--autopilot). It reads what a player sees: the guide arrow's
// target (the next checkpoint, then the finish) and the road ahead, found by ray casts; it
// rides only through the bike's own controls (throttle, brake, steering, nitro) and, when it
// is stuck, the reset key a player has too.
class CareerAutopilot : public Component {
    NR_COMPONENT(CareerAutopilot, Component);

public:
    Ref<BikeControl> bike;
    float cruiseSpeed = 105.0f;      // display units on straight road
    float turnSpeed = 70.0f;         // display units when the road ahead bends
    float steerGain = 1.0f / 18.0f;  // full lock at 18 degrees off the aim point
    // What it decided last (for traces and tests).
    Vector3 aimPoint;
    float stuckFor = 0.0f;  // s below walking pace while in play

    void Update() override;

private:
    void Release(BikeControl& b);
    Ref<lookAtDest> arrow_;
    bool RoadAhead(const Vector3& from, const Vector3& dir, float distance, Vector3& centre) const;
};

}  // namespace nr
